#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/integrations/usage_provider.h"
#include "app/platform/process/process_environment.h"

namespace nimbril {

// Finding and running the agents' own command-line programs.
namespace AgentCLI {

// The places the provider's program may be installed, in the order they are tried: its own places,
// /usr/local/bin, the Node tool folders under `home`, the Node version manager's installs (highest
// version first), then the Linux places (pnpm's, Homebrew's, the system's and snap's). Empty for
// the providers that are not read through a program of their own.
std::vector<std::filesystem::path> candidates(UsageProvider provider, const std::filesystem::path& home);

// The first candidate that is an executable file; for the other providers what their reader needs
// (see RemoteUsage::locate). Changes nothing. Without an environment, the application's own.
std::optional<std::filesystem::path> locate(UsageProvider provider, const std::filesystem::path& home,
                                            const Environment& environment);
std::optional<std::filesystem::path> locate(UsageProvider provider, const std::filesystem::path& home);

// The command line with which the usage is read from Claude Code or Codex.
std::vector<std::string> arguments(UsageProvider provider);

// The environment to run `executable` with: the app's own, with PWD set to the working
// folder, PATH starting at the executable's folder and /usr/local/bin, and the updater off.
Environment environment(const std::filesystem::path& executable, const std::filesystem::path& workingFolder,
                        Environment own);

// Whether version-like name `a` ranks above `b`, digit runs compared as whole numbers
// ("v22.12.0" above "v22.9.1").
bool ranksAbove(std::string_view a, std::string_view b);

}  // namespace AgentCLI
}  // namespace nimbril
