#include "app/notch/action_bar_choice.h"

#include "app/design/color_mix.h"
#include "app/design/notch_palette.h"
#include "app/notch/notch_action_key.h"

#include <algorithm>

namespace nimbril {

std::vector<VeskAction> barActions(const std::vector<VeskAction>& actions) {
    std::vector<VeskAction> shown;
    std::copy_if(actions.begin(), actions.end(), std::back_inserter(shown),
                 [](const VeskAction& action) { return !action.isQuick(); });
    return shown;
}

double actionRowWidth(const std::vector<ActionButtonWidths>& buttons, const ActionRow& row) {
    const std::size_t count = std::min(row.count, buttons.size());
    double width = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ActionButtonWidths& button = buttons[i];
        const bool glyph = row.glyphsFrom && i >= *row.glyphsFrom && button.glyph;
        width += glyph ? *button.glyph : button.word;
    }
    return count > 1 ? width + kBarSpacing * double(count - 1) : width;
}

ActionRow chooseActionRow(const std::vector<ActionButtonWidths>& buttons, double available, bool wraps) {
    const std::size_t shown = std::min(buttons.size(), kMaxBarButtons);
    if (shown <= 2) return {shown, std::nullopt, false};
    if (wraps) return {shown, std::nullopt, true};
    const ActionRow candidates[] = {{shown, std::nullopt, false}, {shown, 2, false}};
    for (const ActionRow& row : candidates)
        if (actionRowWidth(buttons, row) <= available) return row;
    return {2, std::nullopt, false};
}

ActionBarState actionBarState(const std::string& veskID, const std::vector<VeskAction>& actions,
                              const std::optional<std::string>& replyingKey,
                              const std::map<std::string, std::string>& drafts, bool quietsPrimary) {
    ActionBarState state;
    if (replyingKey) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (notchActionKey(veskID, actions[i]) == *replyingKey) {
                state.replying = i;
                state.mode = ActionBarState::Mode::reply;
                return state;
            }
        }
        const std::string prefix = veskID + "#";
        const auto draft = drafts.find(veskID);
        if (replyingKey->starts_with(prefix) && draft != drafts.end() && !draft->second.empty()) {
            state.mode = ActionBarState::Mode::movedOn;
            return state;
        }
    }
    state.leadsWithWord = !actions.empty() && !(actions.front().role == VeskAction::Role::Primary && !quietsPrimary);
    return state;
}

std::string replyStartText(const std::string& veskID, const std::string& initialText,
                           const std::map<std::string, std::string>& drafts) {
    if (!initialText.empty()) return initialText;
    const auto draft = drafts.find(veskID);
    return draft != drafts.end() ? draft->second : std::string();
}

Rgba dropDownBackground(Rgba fill, const DropDownButton& button) {
    // The red of a destructive action's hold, as its armed wash.
    constexpr Rgba holdRedWash{1.0, 0.39, 0.36, 0.35};
    if (button.armed) return button.destructive ? holdRedWash : NotchPalette::fillStrong;
    if (button.filled) return button.hovered ? mixedTowardWhite(fill, 0.14) : fill;
    return button.hovered ? mixedTowardWhite(NotchPalette::fillStrong, 0.08) : NotchPalette::fillStrong;
}

}  // namespace nimbril
