#include "app/platform/x11/window_class_name.h"

#include <algorithm>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/platform/media/desktop_app_name.h"

namespace nimbril {
namespace {

// The entry's first StartupWMClass, whatever group it stands in.
std::optional<std::string_view> startupClass(std::string_view entry) {
    while (!entry.empty()) {
        const std::size_t end = std::min(entry.find('\n'), entry.size());
        const std::string_view text = trimmedAsciiSpace(entry.substr(0, end));
        entry.remove_prefix(std::min(end + 1, entry.size()));
        if (text.starts_with("StartupWMClass=")) return trimmedAsciiSpace(text.substr(15));
    }
    return std::nullopt;
}

// The id of the first desktop entry whose StartupWMClass is the class. An entry that cannot be
// read says no class and is passed over.
std::optional<std::string> entryByStartupClass(const std::string& windowClass,
                                               const std::vector<std::filesystem::path>& dataFolders) {
    for (const auto& folder : dataFolders) {
        std::error_code error;
        for (std::filesystem::directory_iterator entries(folder / "applications", error), end; !error && entries != end;
             entries.increment(error)) {
            if (entries->path().extension() != ".desktop") continue;
            const auto text = readDesktopEntry(entries->path());
            if (text.ok() && startupClass(text.value()) == windowClass) return entries->path().stem().string();
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> windowClassOf(std::string_view wmClass) {
    const auto nul = wmClass.find('\0');
    const std::string_view instance = wmClass.substr(0, nul);
    std::string_view klass = nul == std::string_view::npos ? std::string_view() : wmClass.substr(nul + 1);
    klass = klass.substr(0, klass.find('\0'));
    if (!klass.empty()) return std::string(klass);
    if (!instance.empty()) return std::string(instance);
    return std::nullopt;
}

std::optional<std::string> appNameOfClass(const std::string& windowClass,
                                          const std::vector<std::filesystem::path>& dataFolders) {
    std::vector<std::string> ids{windowClass};
    if (std::string lowered = asciiLowercased(windowClass); lowered != windowClass) ids.push_back(std::move(lowered));
    for (const std::string& id : ids) {
        auto named = desktopEntryName(id, dataFolders);
        // The class's own entry stands but cannot be read: no guess names the app in its place.
        if (!named.ok()) return std::nullopt;
        if (named.value()) return *named.value();
    }
    if (const auto id = entryByStartupClass(windowClass, dataFolders))
        if (auto name = desktopAppName(*id, dataFolders)) return *name;
    return windowClass;
}

}  // namespace nimbril
