// Files dragged over the notch from another application.
#include "app/notch/drop/file_drag_rules.h"
#include "app/notch/notch_window_controller.h"

namespace nimbril {

void NotchWindowController::fileDragMoved(Point p, const std::vector<std::string>& files, std::optional<Point> press) {
    auto& model = m_ports.model;
    FileDragRules::Facts facts;
    facts.notch = model.screenRect(model.presentation());
    facts.screenTop = model.geometry().screenFrame.y;
    facts.point = p;
    facts.hasFiles = !files.empty();
    facts.offering = model.dropIsOffering();
    facts.running = model.dropIsRunning();
    facts.pageOrEditorOpen = model.hasEditor() || model.openToolID().has_value() || model.openVeskID().has_value();
    facts.press = press;
    switch (FileDragRules::moved(facts)) {
        case FileDragRules::Step::offer:
            model.offerDrop(files);
            setExpanded(true);
            break;
        case FileDragRules::Step::withdraw:
            model.withdrawDrop();
            break;
        case FileDragRules::Step::none:
            break;
    }
}

}  // namespace nimbril
