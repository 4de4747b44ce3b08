#pragma once

#include "app/layout/notch_layout.h"
#include "app/notch/edit/edit_values.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace nimbril {

class LayoutEditor;

// The editor's ear row: as high as the notch but never under 32 pt, the two ears on either side
// of a gap 6 pt wider than the notch.
double editorEarRowHeight(double notchHeight);
double editorEarGap(double notchWidth);

// The drag in progress aims at this ear.
bool earIsTarget(const LayoutEditor& editor, LayoutSide side);
// A card or source is being dragged and this ear has room for it (its own keys always do).
bool earIsAvailable(const LayoutEditor& editor, LayoutSide side);

// The ear's three renderings, widest first: full chips, icon-only chips, then icon-only chips
// packed tight and clipped on the side away from the notch.
enum class EarRendering { full, compact, tight };
// The first rendering whose natural width fits the width offered; the tight one when none does.
EarRendering earRendering(const std::array<double, 3>& naturalWidths, double offered);

// "Left ear" or "Right ear" for an empty ear that no drag aims at; none otherwise.
std::optional<std::string> earPlaceholder(LayoutSide side, std::size_t itemCount, bool isTarget);

// Where the insertion caret stands in an ear aimed at: before the item at this position, or after
// the last item (position == itemCount) when the drop index is at or past the end.
std::optional<std::size_t> earCaretPosition(const LayoutEditor& editor, LayoutSide side, std::size_t itemCount);

// The ear item a chip shows: the draft's, else one that shows always with icon and value.
EarItem editorChipItem(const NotchLayout& draft, const std::string& key);
// Icon only when the ear is crowded, else the item's own style.
ChipStyle editorChipStyle(const EarItem& item, bool compact);

// What a chip draws in its place: the live card's own ear chip (a single card, never marked as
// needing setup), else the catalog's tinted symbol and title, else nothing.
enum class EditorChipContent { liveCard, catalogSymbol, nothing };
EditorChipContent editorChipContent(bool hasLiveCard, bool hasCatalogEntry);

// The small mark beside a chip whose rule is not "always".
struct RuleBadge {
    std::string symbol;
    std::string label;
    std::string help;

    friend bool operator==(const RuleBadge&, const RuleBadge&) = default;
};
std::optional<RuleBadge> ruleBadge(EarRule rule);

// A tight row wider than its ear keeps the chips next to the notch: the row is as wide as the
// ear at most, and a left ear's row is pinned to its right edge.
double fitWidth(std::optional<double> proposed, double natural);
double fitWidthLeadingX(double boundsMinX, double boundsMaxX, double childWidth, bool trailing);

}  // namespace nimbril
