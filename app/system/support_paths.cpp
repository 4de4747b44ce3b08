#include "app/system/support_paths.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "app/system/app_profile.h"

namespace nimbril::SupportPaths {

std::optional<std::string> nonEmptyVariable(const EnvironmentLookup& environment, const char* name) {
    auto value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

std::filesystem::path homeFolder(const EnvironmentLookup& environment) {
    if (auto home = nonEmptyVariable(environment, "HOME")) return *home;
    // Without HOME, the password database still knows the account's home.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0')
        return found->pw_dir;
    return "/";
}

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path base(const EnvironmentLookup& environment) {
    if (auto override = nonEmptyVariable(environment, "NIMBRIL_SUPPORT_DIR")) {
        // Relative to the current folder at the time of reading, like every other path given
        // on the command line; absolute() asks only for the current folder, not the disk.
        std::error_code code;
        std::filesystem::path folder = std::filesystem::absolute(*override, code);
        return code ? std::filesystem::path(*override) : folder;
    }
    return xdgFolder(environment, "XDG_DATA_HOME", ".local/share") / "Nimbril";
}

std::filesystem::path xdgFolder(const EnvironmentLookup& environment, const char* variable,
                                const std::filesystem::path& belowHome) {
    if (auto value = nonEmptyVariable(environment, variable); value && std::filesystem::path(*value).is_absolute())
        return *value;
    return homeFolder(environment) / belowHome;
}

std::filesystem::path root(const EnvironmentLookup& environment, const std::optional<std::string>& profile) {
    std::filesystem::path folder = base(environment);
    if (profile && !nonEmptyVariable(environment, "NIMBRIL_SUPPORT_DIR")) folder = folder / "Profiles" / *profile;
    return folder;
}

std::filesystem::path base() { return base(processEnvironment); }

std::filesystem::path root() { return root(processEnvironment, AppProfile::name()); }

std::string FolderError::message() const {
    return "Couldn’t create the folder " + path.string() + ": " + code.message() + ".";
}

EnsuredRoot ensureDirectoriesExist(const std::filesystem::path& root) {
    for (const std::filesystem::path& folder : {root, root / "Extensions", root / "Data", root / "bin"}) {
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        if (code) return {root, FolderError{folder, code}};
        // create_directories reports success when a file of that name is in the way.
        if (!std::filesystem::is_directory(folder, code))
            return {root, FolderError{folder, std::make_error_code(std::errc::not_a_directory)}};
    }
    return {root, std::nullopt};
}

EnsuredRoot ensureDirectoriesExist() { return ensureDirectoriesExist(root()); }

}  // namespace nimbril::SupportPaths
