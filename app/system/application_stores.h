#pragma once

#include <memory>

#include "app/system/preferences_store.h"
#include "app/platform/secrets/secrets_store.h"

namespace nimbril {

// The stores the application and its extension host open for option values and secrets,
// named for the active profile.
std::shared_ptr<SecretsStore> applicationSecretsStore();
std::shared_ptr<PreferencesStore> applicationPreferencesStore();

}  // namespace nimbril
