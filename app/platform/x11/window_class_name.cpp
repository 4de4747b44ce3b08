#include "app/platform/x11/window_class_name.h"

#include <fstream>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/platform/media/desktop_app_name.h"

namespace nimbril {
namespace {

// The id of the first desktop entry whose StartupWMClass is the class.
std::optional<std::string> entryByStartupClass(const std::string& windowClass,
                                               const std::vector<std::filesystem::path>& dataFolders) {
    for (const auto& folder : dataFolders) {
        std::error_code error;
        for (std::filesystem::directory_iterator entries(folder / "applications", error), end; !error && entries != end;
             entries.increment(error)) {
            if (entries->path().extension() != ".desktop") continue;
            std::ifstream file(entries->path());
            for (std::string line; std::getline(file, line);) {
                const std::string_view text = trimmedAsciiSpace(line);
                if (!text.starts_with("StartupWMClass=")) continue;
                if (trimmedAsciiSpace(text.substr(15)) == windowClass) return entries->path().stem().string();
                break;
            }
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

std::string appNameOfClass(const std::string& windowClass, const std::vector<std::filesystem::path>& dataFolders) {
    for (const std::string& id : {windowClass, asciiLowercased(windowClass)})
        if (auto name = desktopAppName(id, dataFolders)) return *name;
    if (const auto id = entryByStartupClass(windowClass, dataFolders))
        if (auto name = desktopAppName(*id, dataFolders)) return *name;
    return windowClass;
}

}  // namespace nimbril
