#include "app/render/controls/file_choice.h"

#include "app/base/file_url.h"
#include "app/platform/file_panels/file_panels.h"
#include "app/tools/uniform_types.h"

namespace nimbril {

FileChoice::FileChoice(FilePanels* panels, ModalHooks hooks) : m_panels(panels), m_hooks(std::move(hooks)) {}

bool FileChoice::choose(const std::vector<std::string>& types, bool multiple,
                        std::function<void(const std::vector<std::string>& urls)> chosen) {
    if (m_open || !m_panels) return false;
    m_open = true;
    m_hooks.begin();
    m_panels->open(
        {UniformTypes::extensionsOf(types), multiple},
        [this, alive = std::weak_ptr<int>(m_alive), chosen = std::move(chosen)](std::vector<std::string> paths) {
            if (alive.expired()) return;
            m_open = false;
            m_hooks.end();
            if (paths.empty()) return;
            std::vector<std::string> urls;
            for (const std::string& path : paths) urls.push_back(fileAddressOf(path));
            if (chosen) chosen(urls);
        });
    return true;
}

}  // namespace nimbril
