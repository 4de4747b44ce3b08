#include "app/sources/source_state_suite.h"

#include "app/system/app_profile.h"
#include "app/system/defaults_suites.h"

namespace nimbril {

std::string sourceStateSuiteName(const std::optional<std::string>& profile) {
    return AppProfile::profiled(AppProfile::kSourcesSuite, profile);
}

std::shared_ptr<DefaultsStore> openSourceStateSuite(const std::optional<std::string>& profile,
                                                    const std::filesystem::path& folder) {
    return DefaultsSuites::open(sourceStateSuiteName(profile), folder);
}

std::shared_ptr<DefaultsStore> openSourceStateSuite() {
    return DefaultsSuites::open(sourceStateSuiteName(AppProfile::name()));
}

}  // namespace nimbril
