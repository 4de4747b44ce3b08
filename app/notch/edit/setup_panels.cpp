#include "app/notch/edit/setup_panels.h"

#include "app/layout/setup_file.h"
#include "app/notch/edit/layout_editor.h"
#include "app/notch/edit/setup_exchange.h"
#include "app/platform/log.h"

#include <memory>

namespace nimbril {

namespace {
constexpr std::string_view kLog = "app.nimbril.mac.layout";
}

void SetupPanels::around(const Ports& ports, bool up) {
    if (up) {
        if (ports.holdActivation) ports.holdActivation(true);
        if (ports.stepAside) ports.stepAside(true);
    } else {
        if (ports.stepAside) ports.stepAside(false);
        if (ports.holdActivation) ports.holdActivation(false);
    }
}

void SetupPanels::importSetup(EditorNow editor, std::function<void()> changed) {
    around(m_ports, true);
    m_ports.panels.open({{"json"}, false}, [ports = m_ports, editor = std::move(editor),
                                            changed = std::move(changed)](std::vector<std::string> paths) {
        around(ports, false);
        if (paths.empty()) return;
        LayoutEditor* now = editor ? editor() : nullptr;
        if (!now) return;
        const auto imported = nimbril::importSetup(*now, paths.front());
        if (!imported.ok()) {
            logWarning(kLog, "import of " + paths.front() + " refused: " + imported.error().message);
            if (ports.alert)
                ports.alert(std::string(setup_file::kUnreadableTitle), std::string(setup_file::kUnreadableDetail));
            return;
        }
        if (changed) changed();
    });
}

void SetupPanels::exportSetup(const LayoutEditor& editor) {
    // The panel is modal: the draft cannot change while it is up, and the editor may close.
    auto copy = std::make_shared<LayoutEditor>(editor.draft);
    around(m_ports, true);
    m_ports.panels.save({std::string(setup_file::kSuggestedFileName), std::string(setup_file::kSaveMessage)},
                        [ports = m_ports, copy](std::optional<std::string> path) {
                            around(ports, false);
                            if (!path) return;
                            const auto written = exportDraft(*copy, *path);
                            if (!written.ok())
                                logWarning(kLog, "export to " + *path + " failed: " + written.error().message);
                        });
}

}  // namespace nimbril
