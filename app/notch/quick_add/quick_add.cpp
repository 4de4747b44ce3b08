#include "app/notch/quick_add/quick_add.h"

#include "app/base/text_trim.h"
#include "app/model/checklist_content.h"
#include "app/model/note_content.h"

#include <algorithm>

namespace nimbril {
namespace {

bool takesLine(const Vesk& vesk) {
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>()) return checklist->addable.value_or(false);
    if (const auto* note = vesk.payload.content.as<NoteContent>()) return note->editable.value_or(false);
    return false;
}

bool isPlaced(const Vesk& vesk, const NotchLayout& layout) {
    const auto names = [&](const std::string& key) { return key == vesk.payload.id || key == vesk.source.id; };
    const auto inEar = [&](const std::vector<EarItem>& ear) {
        return std::any_of(ear.begin(), ear.end(), [&](const EarItem& item) { return names(item.key); });
    };
    return inEar(layout.left) || inEar(layout.right) ||
           std::any_of(layout.panel.begin(), layout.panel.end(),
                       [&](const PanelItem& item) { return names(item.key); });
}

VeskAction plainAction(std::string id, std::string label) {
    VeskAction action;
    action.id = std::move(id);
    action.label = std::move(label);
    return action;
}

}  // namespace

std::vector<VeskPtr> QuickAdd::targets(const std::vector<VeskPtr>& vesks, const NotchLayout& layout) {
    std::vector<VeskPtr> placed, others;
    for (const VeskPtr& vesk : vesks) {
        if (!vesk || !takesLine(*vesk)) continue;
        (isPlaced(*vesk, layout) ? placed : others).push_back(vesk);
    }
    placed.insert(placed.end(), others.begin(), others.end());
    return placed;
}

bool QuickAdd::add(const std::string& text, const Vesk& vesk, const VeskInteractions& interactions) {
    const std::string line(trimmedWhiteSpace(text));
    if (line.empty()) return false;
    if (const auto* note = vesk.payload.content.as<NoteContent>(); note && note->editable.value_or(false)) {
        interactions.perform(vesk, plainAction("edit", "Save"), NoteContent::puttingOnTop(line, note->text));
        return true;
    }
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>();
        checklist && checklist->addable.value_or(false)) {
        interactions.perform(vesk, plainAction("add", "Add"), line);
        return true;
    }
    return false;
}

}  // namespace nimbril
