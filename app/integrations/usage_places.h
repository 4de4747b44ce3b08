#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/integrations/usage_provider.h"
#include "app/platform/process/process_environment.h"

// Where the providers whose usage is fetched from the web keep what their readers need on this
// computer: Cursor's state database, the GitHub and Grok command lines and Grok's sign-in file.
namespace nimbril::RemoteUsage {

// Cursor's database: $XDG_CONFIG_HOME (when absolute) or <home>/.config, then
// Cursor/User/globalStorage/state.vscdb. It may not exist.
std::filesystem::path cursorDatabase(const std::filesystem::path& home, const Environment& environment);
// Grok's sign-in file: auth.json in GROK_HOME when that is set and not empty, else
// <home>/.grok/auth.json. It may not exist.
std::filesystem::path grokAuth(const std::filesystem::path& home, const Environment& environment);
// The usual places of the GitHub and Grok command lines, in the order they are tried; Debian's
// package puts gh in /usr/bin.
std::vector<std::filesystem::path> ghCandidates(const std::filesystem::path& home);
std::vector<std::filesystem::path> grokCLICandidates(const std::filesystem::path& home);
// The first of those that is an executable file.
std::optional<std::filesystem::path> gh(const std::filesystem::path& home);
std::optional<std::filesystem::path> grokCLI(const std::filesystem::path& home);
// What a provider's reader needs: Cursor's database or Grok's sign-in file when the file exists,
// the GitHub command line for Copilot; nothing for the providers read through their own programs.
std::optional<std::filesystem::path> locate(UsageProvider provider, const std::filesystem::path& home,
                                            const Environment& environment);

}  // namespace nimbril::RemoteUsage
