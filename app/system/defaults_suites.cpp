#include "app/system/defaults_suites.h"

#include <map>
#include <mutex>

#include "app/system/app_profile.h"
#include "app/platform/defaults/file_defaults_store.h"

namespace nimbril::DefaultsSuites {
namespace {

constexpr std::size_t kMaximumNameBytes = 200;

}  // namespace

std::filesystem::path folder(const SupportPaths::EnvironmentLookup& environment) {
    return SupportPaths::xdgFolder(environment, "XDG_CONFIG_HOME", ".config") / "Nimbril";
}

std::filesystem::path folder() { return folder(SupportPaths::processEnvironment); }

bool isValidName(std::string_view suiteName) {
    if (suiteName.empty() || suiteName.size() > kMaximumNameBytes || suiteName.front() == '.') return false;
    for (const char c : suiteName) {
        const auto byte = static_cast<unsigned char>(c);
        // Profile names may carry any letter, so bytes of UTF-8 sequences are accepted.
        const bool ok = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<DefaultsStore> open(std::string_view suiteName, const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::weak_ptr<FileDefaultsStore>> opened;

    const std::string name(isValidName(suiteName) ? suiteName : AppProfile::kSettingsSuite);
    const std::filesystem::path path = folder / (name + ".json");
    std::lock_guard lock(mutex);
    if (auto existing = opened[path].lock()) return existing;
    auto store = std::make_shared<FileDefaultsStore>(path);
    opened[path] = store;
    return store;
}

std::shared_ptr<DefaultsStore> open(std::string_view suiteName) { return open(suiteName, folder()); }

}  // namespace nimbril::DefaultsSuites
