#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/clips_content.h"
#include "app/model/vesk_action.h"

namespace nimbril {

// What the clips layout and its rows decide before they draw.
namespace ClipRules {

// The card shows at most this many clips, and a "more" line for the rest.
inline constexpr std::size_t kCardRows = 3;
// The detail page offers the filter field from this many clips on, or once something is typed.
inline constexpr std::size_t kFilterFrom = 6;
// How long a pressed row says "Copied" or "Pasted", in seconds.
inline constexpr double kFeedbackSeconds = 1.4;

// "1 copy", "12 copies · click to paste": the hero's caption, counting every clip.
std::string caption(std::size_t count, bool pastes);
// "Filter 12 copies"
std::string filterButtonText(std::size_t count);
// The line a filter that matches nothing shows, quoting the text as typed.
std::string noMatchLine(std::string_view typed);
bool showsFilterField(bool isOpenCard, std::size_t count, std::string_view typed);

// The title of the tool that opens a clip's text: the tool button's text and the "tool:"
// action's label; "Open" for a clip without a tool (which shows no button).
std::string toolTitle(std::optional<ClipboardKind> tool);
// The symbol drawn for a clip without a picture.
std::string glyphSymbol(const ClipItem& clip);
// Whether the row's preview is cut in the middle (links, images, files) rather than at its end.
bool elidesInTheMiddle(const ClipItem& clip);

// The presses of a row: use the clip, open its tool, take it out of the history.
VeskAction copyAction(const ClipItem& clip);
VeskAction toolAction(const ClipItem& clip);
VeskAction removeAction(const ClipItem& clip);

// The hero's buttons: every action, without the "tool:" ones while a filter is typed.
std::vector<VeskAction> heroActions(const std::vector<VeskAction>& actions, std::string_view typed);
// The one button a hovered row shows in place of its count: the first "tool:" button.
std::optional<VeskAction> rowToolButton(const std::vector<VeskAction>& buttons);

}  // namespace ClipRules
}  // namespace nimbril
