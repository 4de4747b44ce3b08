#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/integrations/usage_provider.h"

namespace nimbril {

// Finding and running the agents' own command-line programs.
namespace AgentCLI {

using Environment = std::map<std::string, std::string>;

// The first of the provider's usual install places (under `home`, then the system's program
// folders) that holds an executable file; nothing when none does or the provider has no program to run.
// Changes nothing.
std::optional<std::filesystem::path> locate(UsageProvider provider, const std::filesystem::path& home);

// The environment to run `executable` with: the app's own, with PWD set to the working
// folder, PATH starting at the executable's folder and /usr/local/bin, and the updater off.
Environment environment(const std::filesystem::path& executable, const std::filesystem::path& workingFolder,
                        Environment own);

}  // namespace AgentCLI
}  // namespace nimbril
