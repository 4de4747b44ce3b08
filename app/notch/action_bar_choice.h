#pragma once

#include "app/design/rgba.h"
#include "app/model/vesk_action.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What the row of buttons under a card shows, decided from the notch's state and the widths
// the buttons measure; the view lays out what these choose.

// The bar never shows more than this many buttons.
inline constexpr std::size_t kMaxBarButtons = 4;
inline constexpr double kBarSpacing = 6;

// The actions a bar shows buttons for: every action but the quick choices, in order.
std::vector<VeskAction> barActions(const std::vector<VeskAction>& actions);

// One button's width with its word, and with its glyph when the action has an icon.
struct ActionButtonWidths {
    double word = 0;
    std::optional<double> glyph;
};

// One line of buttons: the first `count` actions, those from `glyphsFrom` on shown as glyphs
// (an action without an icon keeps its word).
struct ActionRow {
    std::size_t count = 0;
    std::optional<std::size_t> glyphsFrom;
    bool wraps = false;

    friend bool operator==(const ActionRow&, const ActionRow&) = default;
};

// Up to two buttons: all of them. Three or more in a host that wraps: the first four with
// words, on as many lines as they need. Otherwise the first row that fits `available` points:
// the first four with words; the same with the third and fourth as glyphs; the first two with
// words (taken also when nothing fits).
ActionRow chooseActionRow(const std::vector<ActionButtonWidths>& buttons, double available, bool wraps);

// The width of `row` laid out on one line.
double actionRowWidth(const std::vector<ActionButtonWidths>& buttons, const ActionRow& row);

// What the bar shows in place of or beside its buttons.
struct ActionBarState {
    enum class Mode { buttons, reply, movedOn };
    Mode mode = Mode::buttons;
    // The action answered in the reply field (an index into the bar's actions).
    std::optional<std::size_t> replying;
    // The first button is drawn unfilled, so the bar moves 10 points to the leading side.
    bool leadsWithWord = false;
};

// `replyingKey` is the notch's open reply ("<card id>#<action key>"); `drafts` the unsent
// replies by card id; `quietsPrimary` whether the host draws a primary action unfilled.
ActionBarState actionBarState(const std::string& veskID, const std::vector<VeskAction>& actions,
                              const std::optional<std::string>& replyingKey,
                              const std::map<std::string, std::string>& drafts, bool quietsPrimary);

// The text a reply field opens with: the text the opener gave, else the card's kept draft.
std::string replyStartText(const std::string& veskID, const std::string& initialText,
                           const std::map<std::string, std::string>& drafts);

// A button in the peek's drop-down look, whose filled face takes the peek's `fill`: armed, it
// reads "Press again" on a red wash (destructive) or the strong fill; filled, on the fill,
// brightened 14 % towards white while hovered; unfilled, on the strong fill, brightened 8 %.
struct DropDownButton {
    bool armed = false;
    bool destructive = false;
    bool filled = false;
    bool hovered = false;
};
Rgba dropDownBackground(Rgba fill, const DropDownButton& button);

}  // namespace nimbril
