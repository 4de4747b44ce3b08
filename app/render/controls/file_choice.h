#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/render/controls/modal_hooks.h"

namespace nimbril {

class FilePanels;

// A file well's "Choose…": the desktop's open panel filtered to the extensions of the well's
// types (every file when a type is not in the table), one file or several, inside the
// application's activation with the notch stepped aside. One panel at a time. Main thread.
class FileChoice {
public:
    FileChoice(FilePanels* panels, ModalHooks hooks);

    bool canChoose() const { return m_panels != nullptr; }
    // `chosen` gets the chosen files' addresses, only when some were chosen; false when no panel
    // opened.
    bool choose(const std::vector<std::string>& types, bool multiple,
                std::function<void(const std::vector<std::string>& urls)> chosen);

private:
    FilePanels* m_panels;
    ModalHooks m_hooks;
    bool m_open = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

}  // namespace nimbril
