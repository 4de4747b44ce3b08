#include "app/platform/x11/window_class_names.h"

#include "app/platform/x11/window_class_name.h"

namespace nimbril {

WindowClassNames::WindowClassNames(std::vector<std::filesystem::path> dataFolders)
    : m_dataFolders(std::move(dataFolders)) {}

std::optional<std::string> WindowClassNames::name(const std::string& windowClass) {
    Stamps now = stamps();
    if (now != m_stamps || m_names.size() >= kMaxKept) {
        m_names.clear();
        m_stamps = std::move(now);
    }
    if (const auto kept = m_names.find(windowClass); kept != m_names.end()) return kept->second;
    return m_names.emplace(windowClass, appNameOfClass(windowClass, m_dataFolders)).first->second;
}

WindowClassNames::Stamps WindowClassNames::stamps() const {
    Stamps stamps;
    stamps.reserve(m_dataFolders.size());
    for (const auto& folder : m_dataFolders) {
        std::error_code error;
        const auto time = std::filesystem::last_write_time(folder / "applications", error);
        stamps.push_back(error ? std::nullopt : std::optional(time));
    }
    return stamps;
}

}  // namespace nimbril
