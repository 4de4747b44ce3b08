#pragma once

#include "app/runtime/installed_extension.h"

namespace nimbril::GoogleCalendarSampleExtension {

// Google Calendar as the first run's Google Calendar pick connects to it, with the secret
// address its card asks for: the scenes' own, since no Google Calendar extension ships with the
// application and the settings gallery's sample set has none.
InstalledExtension make(double now);

}  // namespace nimbril::GoogleCalendarSampleExtension
