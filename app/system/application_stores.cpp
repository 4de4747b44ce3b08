#include "app/system/application_stores.h"

#include "app/system/app_profile.h"

namespace nimbril {

std::shared_ptr<SecretsStore> applicationSecretsStore() {
    return std::make_shared<SecretsStore>(AppProfile::profiled(AppProfile::kSecretsServicePrefix));
}

std::shared_ptr<PreferencesStore> applicationPreferencesStore() {
    return PreferencesStore::open(AppProfile::profiled(AppProfile::kPreferencesSuite), applicationSecretsStore());
}

}  // namespace nimbril
