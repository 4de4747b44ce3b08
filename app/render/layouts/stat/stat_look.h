#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/stat_content.h"
#include "app/model/store/vesk.h"
#include "app/render/layouts/expanded/expanded_row.h"

namespace nimbril {

// The decisions of a stat card's views: the panel row and hero, the row's trailing value and
// the glance beside the closed notch. A change is the value less its reference; clock and
// text values have none.

// A value that is the empty text: the card is a message, its title or subtitle the headline.
bool statValueIsBlank(const StatContent& content);

// The change with its sign, formatted like the value, then the period: "+$120 today".
std::optional<std::string> statChangeText(const StatContent& content);

// Whether a rise is good news (absent counts as yes).
bool statUpIsGood(const StatContent& content);

// Good news green, bad news red, no change in the primary text colour.
Rgba statChangeColor(const StatContent& content);

// The hero's and row trailing's value: secondary when dimmed or switched off, else primary.
Rgba statValueColor(const Vesk& vesk);

// The change colour, or tertiary on a dimmed card.
Rgba statSparklineColor(const Vesk& vesk, const StatContent& content);

// Two values draw a line.
bool statShowsSparkline(const StatContent& content);

// The row's detail: the subtitle as sent, else the change text, else none.
std::optional<std::string> statRowDetail(const VeskPayload& payload, const StatContent& content);

// A crowded panel drops the detail of a calm card that has a value to show.
bool statRowKeepsDetail(ListDensity density, VeskState state, const StatContent& content);

// Whether the row's trailing place shows the card's buttons instead of the value: while
// hovered, or always when the value is blank; never for an attention card.
bool statShowsActionsInTrailing(const Vesk& vesk, const StatContent& content, bool isRow, bool hovering);

enum class StatHeader {
    None,
    Naming,    // the card's icon and title
    Subtitle,  // a blank-valued card's subtitle as its headline
};
StatHeader statHeader(const VeskPayload& payload, const StatContent& content, bool namesItself);

// The value line is left out for a blank value and for "—".
bool statShowsValueLine(const StatContent& content);

enum class StatFooter {
    None,
    Updated,   // "Updated 5m ago" on a dimmed card
    Change,    // the trend arrow and the change text
    Subtitle,  // the subtitle, when the header does not already show it
};
StatFooter statFooter(const Vesk& vesk, const StatContent& content, bool namesItself);

// The subtitle without its code marks, for the hero's header and footer.
std::string statShownSubtitle(const VeskPayload& payload);

// "Revenue, $12,400, +$120 today, running". `locale` empty: the current one.
std::string statAccessibilityLabel(const Vesk& vesk, const StatContent& content, double now,
                                   std::string_view locale = {});

// The glance beside the closed notch and the trailing value of the row.
struct StatTrailingLook {
    Rgba valueColor;
    bool showsArrow = false;
    bool showsMark = false;

    friend bool operator==(const StatTrailingLook&, const StatTrailingLook&) = default;
};
StatTrailingLook statCompactLook(const Vesk& vesk, const StatContent& content);
StatTrailingLook statRowTrailingLook(const Vesk& vesk, const StatContent& content);

}  // namespace nimbril
