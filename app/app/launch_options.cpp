#include "app/app/launch_options.h"

namespace nimbril {

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments, bool hostsUnitTests) {
    LaunchOptions options;
    options.hostsUnitTests = hostsUnitTests;
    for (const std::string& argument : arguments) {
        if (argument == "--no-runtime") options.noRuntime = true;
        if (argument == "--expanded") options.expanded = true;
        if (argument == "--demo") options.demo = true;
        if (argument == "--skip-onboarding") options.skipOnboarding = true;
    }
    return options;
}

}  // namespace nimbril
