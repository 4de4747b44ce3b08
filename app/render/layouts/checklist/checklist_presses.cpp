#include "app/render/layouts/checklist/checklist_presses.h"

namespace nimbril::ChecklistPresses {

namespace {
VeskAction built(std::string id, std::string label, std::optional<std::string> itemID = std::nullopt) {
    VeskAction action = VeskAction::button(std::move(id), std::move(label));
    action.itemID = std::move(itemID);
    return action;
}
}  // namespace

ChecklistPress toggle(const ChecklistItem& item) {
    if (item.isDone()) return {built("uncheck", "Untick", item.id), std::nullopt};
    return {built("check", "Tick Off", item.id), std::nullopt};
}

ChecklistPress rename(const ChecklistItem& item, std::string title) {
    return {built("rename", "Rename", item.id), std::move(title)};
}

ChecklistPress remove(const ChecklistItem& item) {
    VeskAction action = built("remove", "Remove", item.id);
    action.dismisses = true;
    return {std::move(action), std::nullopt};
}

ChecklistPress move(const std::string& itemID, std::int64_t to) {
    return {built("move", "Move", itemID), std::to_string(to)};
}

ChecklistPress add(std::string title) { return {built("add", "Add"), std::move(title)}; }

ChecklistPress clearDone() { return {built("clear", "Clear Done"), std::nullopt}; }

}  // namespace nimbril::ChecklistPresses
