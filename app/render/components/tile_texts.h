#pragma once

#include "app/model/calendar.h"
#include "app/model/list_content.h"
#include "app/model/meter_content.h"
#include "app/model/progress_content.h"
#include "app/model/typed_value.h"
#include "app/model/store/vesk.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// What a card's tile decides before it draws: its form, its texts and its one round button.
// The tile lays these out in a block of kTileHeight points.

inline constexpr double kTileHeight = 66;
inline constexpr double kTileHeaderHeight = 18;
// Room kept at the header's trailing end for the round button.
inline constexpr double kTileButtonReserve = 26;
// Between the parts of a detail text.
inline constexpr std::string_view kTileSeparator = " \u00b7 ";

struct TileFlags {
    // A stat with an empty text value: its title takes the value's place.
    bool isActionOnly = false;
    // An action-only card with a subtitle and actions: it shows an action bar instead.
    bool isSetup = false;
    // Idle with a primary action that has an icon and asks for no text.
    bool invitesStart = false;
    // A switch card, or one whose first button plays or pauses.
    bool isSwitch = false;

    // Whether the header keeps kTileButtonReserve free and shows the round button there.
    bool showsButton = false;
};
TileFlags tileFlags(const Vesk& vesk);

// How the tile draws its card: a media card's artwork, title and play button in place of
// everything; under the header, a card still being set up shows its subtitle and first action,
// another action-only card its subtitle or title, two or more meters of a card that is not
// dimmed their gauges, a note its first lines, and every other card its value line and detail.
enum class TileForm { media, setup, actionOnly, meter, note, value };
TileForm tileForm(const Vesk& vesk);

// What the value form's line draws: the text of tileValueText, a stat's value with its trend, a
// meter's first gauge, a progress card's strip of stages, or the widget of a layout that draws
// its own; nothing for the layouts that have no value line.
enum class TileValueLine { none, text, stat, meter, pipeline, countdown, clips, files, checklist, session };
TileValueLine tileValueLine(const Vesk& vesk);

// The colour of the large value (and of an action-only title).
enum class TileValueColor { primary, secondary, tertiary };
TileValueColor tileValueColor(const Vesk& vesk);

// The header's candidates, tried in order until one fits; the last is used truncated.
struct TileHeader {
    std::string text;
    bool icon = true;

    friend bool operator==(const TileHeader&, const TileHeader&) = default;
};
std::vector<TileHeader> tileHeaderCandidates(const Vesk& vesk);

// The round button: among the card's buttons with an icon that are not destructive, ask for
// no confirmation and no text, the one with the preferred id, else the first primary one,
// else the first; none when no button qualifies.
std::optional<VeskAction> tileAction(const Vesk& vesk, const std::optional<std::string>& preferring = std::nullopt);

// The value line as text for the layouts whose value is a text: progress without pipeline,
// list, score and month. None for the layouts drawn by their own widgets.
std::optional<std::string> tileValueText(const Vesk& vesk, const Calendar& calendar);

// A meter tile's value: its first gauge's fraction as a whole percent, 0% without a gauge.
TypedValue meterTileValue(const MeterContent& meter);

// A progress tile's strip shows the first six stages; this many more are only counted.
inline constexpr std::size_t kTileStripStages = 6;
int tileHiddenStages(const ProgressContent& progress);

// A stat tile's trend arrow: shown beside a value that changed, unless the card is dimmed;
// it points the way the change went.
struct TileTrend {
    bool shown = false;
    Trend trend = Trend::Flat;
    bool upIsGood = true;

    friend bool operator==(const TileTrend&, const TileTrend&) = default;
};
TileTrend tileTrend(const Vesk& vesk);

// The detail text under the value: a meter's first gauge with its caption at `now` when all is
// well, else the subtitle (never for clips), else the layout's fallback; none when there is
// nothing to say.
std::optional<std::string> tileDetail(const Vesk& vesk, const Calendar& calendar, double now);
// What a tile says as one element: the title, the value line's text, the detail and the spoken
// word of the card's state, joined with ", " ("Build, 42%, main, running").
std::string tileSpokenLabel(const Vesk& vesk, const Calendar& calendar, double now);
// The layout's own detail when the card has no subtitle.
std::optional<std::string> tileDetailFallback(const Vesk& vesk, const Calendar& calendar);
// "2 need you · 1 failing": the first two item states counted, else the number of items.
std::string listSummary(const ListContent& list);

// The detail line's candidates, tried in order until one fits: the whole text, then its part
// before the first separator when that differs; the last is used truncated.
std::vector<std::string> tileDetailCandidates(const std::string& detail);

}  // namespace nimbril
