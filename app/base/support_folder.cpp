#include "app/base/support_folder.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace nimbril::SupportFolder {

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> nonEmptyVariable(const EnvironmentLookup& environment, const char* name) {
    auto value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::optional<std::filesystem::path> homeFolder(const EnvironmentLookup& environment) {
    if (auto home = nonEmptyVariable(environment, "HOME")) return std::filesystem::path(*home);
    // Without HOME, the password database still knows the account's home.
    return accountHome();
}

std::optional<std::filesystem::path> accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

std::filesystem::path xdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const std::filesystem::path& home, const std::filesystem::path& belowHome) {
    if (auto value = nonEmptyVariable(environment, variable); value && std::filesystem::path(*value).is_absolute())
        return *value;
    return home / belowHome;
}

std::optional<std::filesystem::path> overrideFolder(const EnvironmentLookup& environment) {
    auto folder = nonEmptyVariable(environment, kOverrideVariable);
    if (!folder) return std::nullopt;
    // absolute() asks only for the current folder, never the disk.
    std::error_code code;
    std::filesystem::path absolute = std::filesystem::absolute(*folder, code);
    return code ? std::filesystem::path(*folder) : absolute;
}

std::filesystem::path defaultFolder(const EnvironmentLookup& environment, const std::filesystem::path& home) {
    return xdgFolder(environment, "XDG_DATA_HOME", home, ".local/share") / "Nimbril";
}

std::filesystem::path profileFolder(const std::filesystem::path& base, const std::optional<std::string>& profile) {
    if (!profile || profile->empty()) return base;
    return base / "Profiles" / *profile;
}

}  // namespace nimbril::SupportFolder
