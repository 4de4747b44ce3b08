#pragma once

#include "app/runtime/installed_extension.h"

namespace nimbril::GitHubSampleExtension {

// GitHub as the first run's GitHub pick connects to it, with its two ways to sign in: the scenes'
// own, since no GitHub extension ships with the application and the settings gallery's sample
// set has none.
InstalledExtension make(double now);

}  // namespace nimbril::GitHubSampleExtension
