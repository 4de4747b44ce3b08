#include "app/notch/keyboard/notch_keyboard.h"

#include "app/model/list_content.h"
#include "app/model/note_content.h"

#include <algorithm>

// Return and the numbered keys acting on the keyboard selection, and the one rule by which a
// key presses a card's button.
namespace nimbril {

namespace {

constexpr std::string_view kOwnSource = "nimbril";

bool isPlain(const VeskAction& action) {
    return action.role != VeskAction::Role::Destructive && !action.confirm.value_or(false);
}

}  // namespace

void NotchKeyboard::perform(const VeskAction& action, const Vesk& vesk) {
    if (action.input) {
        if (interactions.suggestsOption(vesk.source.id, action.id) && !firstRunHasStage()) {
            change([&](NotchPanelState& s) {
                s.openVesk(vesk.payload.id, vesk.source.id);
                s.pendingOptionEdit = NotchPanelState::OptionEdit{action.id, ""};
            });
        } else {
            // Keyed like the action bar's field, so an item's reply opens under its own key.
            change([&](NotchPanelState& s) { s.openReply(vesk.payload.id, action.key(), ""); });
        }
        return;
    }
    if (!isPlain(action)) {
        // Confirmed per item: the same button of two rows arms two keys.
        if (m_ports.model.armOrConfirm(vesk.payload.id, action.key())) interactions.perform(vesk, action, std::nullopt);
        return;
    }
    interactions.perform(vesk, action, std::nullopt);
}

void NotchKeyboard::performSelectedPrimary() {
    if (panel().selectedToolID) {
        const std::string id = *panel().selectedToolID;
        change([&](NotchPanelState& s) {
            s.selectedToolID.reset();
            s.openTool(id, ToolInput::none());
        });
        return;
    }
    const VeskPtr vesk = selectedVesk();
    if (!vesk) return;
    const bool pageOpen = panel().openVeskID.has_value();
    if (!pageOpen && takesTyping(*vesk)) {
        if (vesk->payload.content.as<NoteContent>() && showsAsCard(*vesk)) {
            change([&](NotchPanelState& s) { s.beginCardEntry(vesk->payload.id, ""); });
            takeKeyboard();
        } else {
            openFromKeyboard(*vesk);
        }
        return;
    }
    if (vesk->payload.entryCount("") >= 1) {
        if (!pageOpen) {
            openFromKeyboard(*vesk);
            return;
        }
        const long long count = vesk->payload.entryCount(panel().entryQuery);
        if (count == 0) return;
        const long long selected = std::max(0, panel().entrySelection.value_or(0));
        useEntry(static_cast<std::size_t>(std::min(count - 1, selected)), *vesk);
        return;
    }
    const std::vector<VeskAction> buttons = vesk->payload.buttons();
    if (const auto plain = std::find_if(buttons.begin(), buttons.end(), isPlain); plain != buttons.end()) {
        perform(*plain, *vesk);
        return;
    }
    if (vesk->payload.url || vesk->source.id == kOwnSource || pageOpen) {
        interactions.open(*vesk);
        return;
    }
    openCard(*vesk);
}

void NotchKeyboard::performSelectedAction(std::size_t index) {
    const VeskPtr vesk = selectedVesk();
    if (!vesk) return;
    const std::vector<VeskAction> buttons = selectedItemButtons(*vesk).value_or(vesk->payload.buttons());
    if (index < buttons.size()) perform(buttons[index], *vesk);
}

std::optional<std::vector<VeskAction>> NotchKeyboard::selectedItemButtons(const Vesk& vesk) const {
    if (panel().openVeskID != vesk.payload.id || !panel().entrySelection) return std::nullopt;
    const auto* list = vesk.payload.content.as<ListContent>();
    if (!list) return std::nullopt;
    const std::vector<ListItem> shown = list->shown();
    if (shown.empty()) return std::nullopt;
    const std::size_t selected = static_cast<std::size_t>(std::max(0, *panel().entrySelection));
    return shown[std::min(shown.size() - 1, selected)].actions;
}

void NotchKeyboard::act(const VeskAction& action, const Vesk& vesk, bool showingList) {
    change([&](NotchPanelState& s) {
        if (showingList) {
            s.openVesk(vesk.payload.id, vesk.source.id);
            s.cameFromSearch = true;
        } else {
            s.closeTool();
            s.selectedVeskID = vesk.payload.id;
        }
    });
    m_ports.controller.setNeedsKeyboard(false);
    perform(action, vesk);
    if (action.url) m_ports.controller.collapse();
}

}  // namespace nimbril
