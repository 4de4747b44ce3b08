#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Where the application keeps its files, by the one rule the application, `vesk` and the hook
// helper share: NIMBRIL_SUPPORT_DIR when set and not empty (made absolute, no profile folder);
// else $XDG_DATA_HOME/Nimbril (when absolute) or ~/.local/share/Nimbril, with Profiles/<profile>
// inside it when a profile is active.
namespace nimbril::SupportFolder {

inline constexpr const char* kOverrideVariable = "NIMBRIL_SUPPORT_DIR";
inline constexpr const char* kProfileVariable = "NIMBRIL_PROFILE";

// Reads one environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

// The variable's value when it is set and not empty.
std::optional<std::string> nonEmptyVariable(const EnvironmentLookup& environment, const char* name);

// The account's home from the password database, whatever HOME says.
std::optional<std::filesystem::path> accountHome();

// HOME when set and not empty, else the account's home from the password database.
std::optional<std::filesystem::path> homeFolder(const EnvironmentLookup& environment);

// An XDG base folder: the variable's value when it is an absolute path (the base-directory rules
// ignore relative ones), else `belowHome` inside `home`.
std::filesystem::path xdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const std::filesystem::path& home, const std::filesystem::path& belowHome);

// NIMBRIL_SUPPORT_DIR when set and not empty, as an absolute path (relative to the current folder,
// no "~" expansion).
std::optional<std::filesystem::path> overrideFolder(const EnvironmentLookup& environment);

// $XDG_DATA_HOME/Nimbril or <home>/.local/share/Nimbril.
std::filesystem::path defaultFolder(const EnvironmentLookup& environment, const std::filesystem::path& home);

// The profile's folder inside the default one; the folder itself without a profile.
std::filesystem::path profileFolder(const std::filesystem::path& base, const std::optional<std::string>& profile);

}  // namespace nimbril::SupportFolder
