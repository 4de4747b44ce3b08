#include "app/sources/builtins/checklist/checklist_cards.h"

namespace nimbril::ChecklistCards {
namespace {

using Role = VeskAction::Role;
using Kind = RemindersSync::Status::Kind;

ShownVesk card(std::string title, std::optional<std::string> subtitle, LayoutContent content) {
    ShownVesk made;
    made.state = VeskState::Idle;
    made.title = std::move(title);
    made.subtitle = std::move(subtitle);
    made.icon = "checklist";
    made.content = std::move(content);
    return made;
}

ChecklistContent checklist(std::vector<ChecklistItem> items, std::string placeholder, bool fixedOrder) {
    ChecklistContent content;
    content.items = std::move(items);
    content.addable = true;
    content.editable = true;
    content.placeholder = std::move(placeholder);
    content.fixedOrder = fixedOrder;
    return content;
}

VeskAction undoClear() { return VeskAction::button("undo", "Undo Clear", Role::Default, "arrow.uturn.backward"); }

VeskAction changeList() { return VeskAction::button("settings", "Change List", Role::Default, "gearshape"); }

ShownVesk message(std::string title, std::string subtitle, std::optional<VeskAction> button) {
    ShownVesk made = card(std::move(title), std::move(subtitle), messageStatContent());
    if (button) made.actions.push_back(std::move(*button));
    return made;
}

}  // namespace

ShownVesk local(std::vector<ChecklistItem> items, bool undoable) {
    ShownVesk made = card("Checklist", std::nullopt, checklist(std::move(items), "Add an item", false));
    if (undoable) made.actions.push_back(undoClear());
    return made;
}

ShownVesk taskList(const std::optional<TaskList>& list, std::vector<ChecklistItem> items, bool undoable, bool refused) {
    ShownVesk made =
        card(list ? list->title : "Checklist", refused ? std::optional(std::string(kRefusal)) : std::nullopt,
             checklist(std::move(items), list ? "Add a task" : "Add an item", list.has_value()));
    if (undoable) made.actions.push_back(undoClear());
    return made;
}

ShownVesk notice(const RemindersSync::Status& status) {
    switch (status.kind) {
        case Kind::notAsked:
            return message("Keep the Checklist in Tasks", "Allow access to show a task list here",
                           VeskAction::button("allow", "Allow Access", Role::Primary, "checklist"));
        case Kind::denied:
            return message("Tasks access is off", "Turn it on in Privacy settings",
                           VeskAction::button("privacy", "Open Settings", Role::Primary, "gearshape"));
        case Kind::restricted:
            return message("Tasks access is restricted", "This computer\u2019s administrator manages it", std::nullopt);
        case Kind::missingList:
        case Kind::ready:
            break;
    }
    if (status.missingName.empty())
        return message("Tasks has no lists yet", "Make one in Evolution or Endeavour", changeList());
    return message("No task list named \u201c" + status.missingName + "\u201d",
                   "Check the name in the Checklist\u2019s settings", changeList());
}

}  // namespace nimbril::ChecklistCards
