#include "app/notch/keyboard/notch_keyboard.h"

#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/note_content.h"
#include "app/model/unicode_text.h"
#include "app/notch/keyboard/key_terms.h"
#include "app/notch/notch_data.h"
#include "app/notch/panel_unit.h"
#include "app/notch/tray_stops.h"

#include <algorithm>

// Typed characters and the three keyboard selections of the open panel: its cards, the tool
// tray's stops and the entries of an open card.
namespace nimbril {

namespace {

// The cards the panel draws, in its order: a card that an entry holds without drawing it (the
// events a month card stands for) is no stop, since the arrows would land where nothing shows.
std::vector<std::string> panelIDs(const NotchData& data) {
    std::vector<std::string> ids;
    for (const PanelUnit& unit : PanelUnit::build(data.arrangement()))
        for (const VeskPtr& vesk : unit.vesks) ids.push_back(vesk->payload.id);
    return ids;
}

}  // namespace

bool NotchKeyboard::takesTyping(const Vesk& vesk) {
    if (const auto* checklist = vesk.payload.content.as<ChecklistContent>()) return checklist->addable.value_or(false);
    if (const auto* note = vesk.payload.content.as<NoteContent>()) return note->editable.value_or(false);
    return false;
}

VeskPtr NotchKeyboard::selectedVesk() const {
    if (panel().openVeskID) return m_ports.data.store().vesk(*panel().openVeskID);
    if (!panel().selectedVeskID) return nullptr;
    for (const VeskPtr& vesk : m_ports.data.arrangement().panelVesks())
        if (vesk->payload.id == *panel().selectedVeskID) return vesk;
    return nullptr;
}

bool NotchKeyboard::showsAsCard(const Vesk& vesk) const {
    return showsCard(PanelUnit::build(m_ports.data.arrangement()), vesk.payload.id);
}

void NotchKeyboard::beginFiltering(const std::string& text) {
    change([&](NotchPanelState& s) {
        s.entryQuery = text;
        s.entrySelection.reset();
        s.isFilteringEntries = true;
    });
    takeKeyboard();
}

void NotchKeyboard::openCard(const Vesk& vesk) {
    change([&](NotchPanelState& s) { s.openVesk(vesk.payload.id, vesk.source.id); });
}

void NotchKeyboard::openFromKeyboard(const Vesk& vesk) {
    openCard(vesk);
    if (vesk.payload.entryCount("") >= 1) change([](NotchPanelState& s) { s.entrySelection = 0; });
}

bool NotchKeyboard::handleTypedCharacter(const KeyEvent& event) {
    const std::optional<char32_t> c = typedCharacter(event);
    if (!c) return false;
    const std::string& text = event.text;
    const VeskPtr vesk = selectedVesk();

    if (panel().openVeskID && vesk && vesk->payload.content.as<ClipsContent>()) {
        beginFiltering(text);
        return true;
    }
    if (!panel().openToolID && vesk && takesTyping(*vesk)) {
        if (!panel().openVeskID && showsAsCard(*vesk)) {
            change([&](NotchPanelState& s) { s.beginCardEntry(vesk->payload.id, text); });
            takeKeyboard();
            return true;
        }
        if (!panel().openVeskID) openCard(*vesk);
        beginFiltering(text);
        return true;
    }
    if (vesk) {
        const std::vector<VeskAction> buttons = vesk->payload.buttons();
        const auto textAction = std::find_if(buttons.begin(), buttons.end(), [](const VeskAction& action) {
            return action.input == VeskAction::Input::Text;
        });
        if (textAction != buttons.end()) {
            if (!interactions.suggestsOption(vesk->source.id, textAction->id) || firstRunHasStage()) {
                // Keyed like the action bar's field, so an item's reply opens under its own key.
                change([&](NotchPanelState& s) { s.openReply(vesk->payload.id, textAction->key(), text); });
            } else {
                openCard(*vesk);
                change([&](NotchPanelState& s) {
                    s.pendingOptionEdit = NotchPanelState::OptionEdit{textAction->id, text};
                });
            }
            return true;
        }
    }
    if (isAlphanumericScalar(*c) && !panel().openToolID && !panel().openVeskID && !m_ports.model.layoutEditor()) {
        change([&](NotchPanelState& s) { s.beginSearch(text); });
        return true;
    }
    return false;
}

void NotchKeyboard::moveSelection(int step) {
    const std::vector<std::string> ids = panelIDs(m_ports.data);
    const std::vector<std::string> stops = trayStops(m_ports.data, panel(), m_ports.model.layoutEditor() != nullptr);
    const std::optional<std::string> firstStop = stops.empty() ? std::nullopt : std::optional(stops.front());
    const std::optional<std::string> endVesk =
        ids.empty() ? std::nullopt : std::optional(step < 0 ? ids.back() : ids.front());

    if (panel().selectedToolID) {
        change([&](NotchPanelState& s) {
            s.selectedToolID.reset();
            s.selectedVeskID = endVesk;
            if (!s.selectedVeskID) s.selectedToolID = firstStop;
        });
        return;
    }
    if (ids.empty()) {
        change([&](NotchPanelState& s) { s.selectedToolID = firstStop; });
        return;
    }
    const auto selected =
        panel().selectedVeskID ? std::find(ids.begin(), ids.end(), *panel().selectedVeskID) : ids.end();
    if (selected == ids.end()) {
        change([&](NotchPanelState& s) { s.selectedVeskID = endVesk; });
        return;
    }
    const long long count = static_cast<long long>(ids.size());
    const long long next = (selected - ids.begin()) + step;
    if (!stops.empty() && (next < 0 || next >= count)) {
        change([&](NotchPanelState& s) {
            s.selectedVeskID.reset();
            s.selectedToolID = firstStop;
        });
        return;
    }
    const std::string id = ids[static_cast<std::size_t>(wrappedIndex(next, 0, count))];
    change([&](NotchPanelState& s) { s.selectedVeskID = id; });
}

void NotchKeyboard::moveToolSelection(int step) {
    if (!panel().selectedToolID) return;
    const std::vector<std::string> stops = trayStops(m_ports.data, panel(), m_ports.model.layoutEditor() != nullptr);
    const auto selected = std::find(stops.begin(), stops.end(), *panel().selectedToolID);
    if (selected == stops.end()) return;
    const long long last = static_cast<long long>(stops.size()) - 1;
    const long long next = std::clamp<long long>((selected - stops.begin()) + step, 0, last);
    const std::string id = stops[static_cast<std::size_t>(next)];
    change([&](NotchPanelState& s) { s.selectedToolID = id; });
}

void NotchKeyboard::moveEntrySelection(int step) {
    const VeskPtr vesk = selectedVesk();
    if (!vesk) return;
    const long long count = vesk->payload.entryCount(panel().entryQuery);
    if (count < 1) return;
    const int next = panel().entrySelection
                         ? static_cast<int>(std::clamp<long long>(*panel().entrySelection + step, 0, count - 1))
                         : 0;
    change([&](NotchPanelState& s) { s.entrySelection = next; });
}

}  // namespace nimbril
