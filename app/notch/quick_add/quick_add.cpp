#include "app/notch/quick_add/quick_add.h"

#include "app/base/text_trim.h"
#include "app/model/checklist_content.h"
#include "app/model/note_content.h"
#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"

#include <algorithm>
#include <unordered_set>

namespace nimbril {
namespace {

constexpr std::string_view kChecklistSourceID = "builtin.checklist";
constexpr std::string_view kNotesSourceID = "builtin.notes";
// The longest item title the built-in checklist keeps (its store's title limit), in
// user-perceived characters.
constexpr std::size_t kChecklistTitleLimit = 200;

bool takesLine(const Vesk& vesk) {
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>()) return checklist->addable.value_or(false);
    if (const auto* note = vesk.payload.content.as<NoteContent>()) return note->editable.value_or(false);
    return false;
}

// The layout's keys in quick-add order: the panel's, then the left ear's, then the right ear's.
std::vector<std::string> keysInOrder(const NotchLayout& layout) {
    std::vector<std::string> keys;
    keys.reserve(layout.panel.size() + layout.left.size() + layout.right.size());
    for (const PanelItem& item : layout.panel) keys.push_back(item.key);
    for (const EarItem& item : layout.left) keys.push_back(item.key);
    for (const EarItem& item : layout.right) keys.push_back(item.key);
    return keys;
}

// The built-in checklist and notes come first wherever they sit; others by where they sit.
std::ptrdiff_t rank(const Vesk& vesk, const std::vector<std::string>& keys) {
    if (vesk.source.id == kChecklistSourceID) return -2;
    if (vesk.source.id == kNotesSourceID) return -1;
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const std::string& key) {
        return key == vesk.payload.id || key == vesk.source.id;
    });
    return found - keys.begin();
}

}  // namespace

std::vector<VeskPtr> QuickAdd::targets(const std::vector<VeskPtr>& vesks, const NotchLayout& layout) {
    const std::unordered_set<std::string> placed = layout.placedKeys();
    const std::vector<std::string> keys = keysInOrder(layout);
    std::vector<std::pair<std::ptrdiff_t, VeskPtr>> ranked;
    for (const VeskPtr& vesk : vesks) {
        if (!vesk || !takesLine(*vesk)) continue;
        if (!placed.contains(vesk->payload.id) && !placed.contains(vesk->source.id)) continue;
        ranked.emplace_back(rank(*vesk, keys), vesk);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<VeskPtr> targets;
    targets.reserve(ranked.size());
    for (auto& [r, vesk] : ranked) targets.push_back(std::move(vesk));
    return targets;
}

bool QuickAdd::add(const std::string& text, const Vesk& vesk, const VeskInteractions& interactions) {
    const std::string line(trimmedWhiteSpace(singleLine(text)));
    if (line.empty()) return false;
    if (const auto* note = vesk.payload.content.as<NoteContent>(); note && note->editable.value_or(false)) {
        interactions.perform(vesk, VeskAction::button("edit", "Save"), NoteContent::puttingOnTop(line, note->text));
        return true;
    }
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>();
        checklist && checklist->addable.value_or(false)) {
        interactions.perform(vesk, VeskAction::button("add", "Add"), line);
        return true;
    }
    return false;
}

std::string QuickAdd::confirmation(const std::string& text, const Vesk& vesk) {
    std::string said = "Added to " + vesk.payload.title;
    // The person is told that the rest of a long line was not kept, not left to find it out.
    if (vesk.source.id == kChecklistSourceID && vesk.payload.content.as<ChecklistContent>() &&
        characterCount(trimmedWhiteSpace(singleLine(text))) > kChecklistTitleLimit)
        said += ", cut to its first " + std::to_string(kChecklistTitleLimit) + " characters";
    return said;
}

std::string QuickAdd::placeholder(const Vesk& vesk) {
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>())
        return checklist->placeholder.value_or("Add an item");
    return "Add a line to the top";
}

}  // namespace nimbril
