#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class DefaultsStore;

// What decides the profile: the process's environment, its arguments and its identifier.
struct ProfileInputs {
    bool hostsUnitTests = false;                    // "XCTestConfigurationFilePath" is set
    std::vector<std::string> arguments;             // the whole command line, program first
    std::optional<std::string> environmentProfile;  // NIMBRIL_PROFILE
    std::string applicationIdentifier;
};

// Profiles let several independent copies of the application share one account: each has
// its own settings, option values, secrets, support folder and source state.
namespace AppProfile {

// The application's identifier; a build with a longer identifier under this prefix runs
// under the profile named by the rest.
inline constexpr std::string_view kApplicationIdentifier = "app.nimbril.mac";

// Base names of the stores that follow the profile.
inline constexpr std::string_view kSettingsSuite = "app.nimbril.mac";
inline constexpr std::string_view kPreferencesSuite = "app.nimbril.mac.preferences";
inline constexpr std::string_view kSecretsServicePrefix = "app.nimbril.mac.extension";
inline constexpr std::string_view kExtensionsEnabledSuite = "app.nimbril.mac.extensions.enabled";
inline constexpr std::string_view kSourcesSuite = "app.nimbril.mac.sources";

// Keeps letters, marks, decimal digits, "_" and "-", then the first 40 characters (grapheme
// clusters); nothing when no character is left. The result is always one path component.
std::optional<std::string> sanitized(std::string_view text);

// The selection rules, first match wins: unit tests, "--profile <name>" (final even when
// cleaning leaves nothing), NIMBRIL_PROFILE (when cleaning leaves something), the
// identifier's suffix (final).
std::optional<std::string> resolveName(const ProfileInputs& inputs);

// This process's inputs: its environment and /proc/self/cmdline.
ProfileInputs processInputs();

// The profile of this process, worked out once on first use (thread-safe) and fixed after.
const std::optional<std::string>& name();

// `baseName` with ".profile.<name>" appended when a profile is given.
std::string profiled(std::string_view baseName, const std::optional<std::string>& profile);
inline std::string profiled(std::string_view baseName) { return profiled(baseName, name()); }

// The suite of the application's own settings: "app.nimbril.mac", with the profile suffix
// when a profile is active. Opened once, on first use.
const std::shared_ptr<DefaultsStore>& defaults();

}  // namespace AppProfile
}  // namespace nimbril
