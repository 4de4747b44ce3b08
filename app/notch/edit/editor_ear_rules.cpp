#include "app/notch/edit/editor_ear_rules.h"

#include "app/notch/edit/layout_editor.h"

#include <algorithm>

namespace nimbril {

double editorEarRowHeight(double notchHeight) { return std::max(notchHeight, 32.0); }

double editorEarGap(double notchWidth) { return notchWidth + 6; }

bool earIsTarget(const LayoutEditor& editor, LayoutSide side) {
    return editor.drag && editor.drag->target && editor.drag->target->zone == EditZone::ear(side);
}

bool earIsAvailable(const LayoutEditor& editor, LayoutSide side) {
    return editor.drag && editor.drag->item.isVesk() && editor.draft.hasRoom(editor.drag->item.key, side);
}

EarRendering earRendering(const std::array<double, 3>& naturalWidths, double offered) {
    if (naturalWidths[0] <= offered) return EarRendering::full;
    if (naturalWidths[1] <= offered) return EarRendering::compact;
    return EarRendering::tight;
}

std::optional<std::string> earPlaceholder(LayoutSide side, std::size_t itemCount, bool isTarget) {
    if (itemCount > 0 || isTarget) return std::nullopt;
    return side == LayoutSide::Left ? "Left ear" : "Right ear";
}

std::optional<std::size_t> earCaretPosition(const LayoutEditor& editor, LayoutSide side, std::size_t itemCount) {
    if (!earIsTarget(editor, side)) return std::nullopt;
    const std::ptrdiff_t index = editor.drag->target->index;
    if (index < 0) return std::nullopt;  // matches no position; the drop still inserts first
    return std::min(static_cast<std::size_t>(index), itemCount);
}

EarItem editorChipItem(const NotchLayout& draft, const std::string& key) {
    if (std::optional<NotchLayout::EarLocation> found = draft.earItem(key)) return found->item;
    return EarItem{key, EarRule::Always, ChipStyle::IconAndValue};
}

ChipStyle editorChipStyle(const EarItem& item, bool compact) { return compact ? ChipStyle::Icon : item.style; }

EditorChipContent editorChipContent(bool hasLiveCard, bool hasCatalogEntry) {
    if (hasLiveCard) return EditorChipContent::liveCard;
    if (hasCatalogEntry) return EditorChipContent::catalogSymbol;
    return EditorChipContent::nothing;
}

std::optional<RuleBadge> ruleBadge(EarRule rule) {
    switch (rule) {
        case EarRule::Always:
            return std::nullopt;
        case EarRule::WhenActive:
            return RuleBadge{"bolt.fill", "When active", "In the notch while something’s happening."};
        case EarRule::Alerts:
            return RuleBadge{"bell.fill", "Only alerts", "In the notch only when it needs you."};
    }
    return std::nullopt;
}

double fitWidth(std::optional<double> proposed, double natural) {
    return std::min(proposed.value_or(natural), natural);
}

double fitWidthLeadingX(double boundsMinX, double boundsMaxX, double childWidth, bool trailing) {
    return trailing ? boundsMaxX - childWidth : boundsMinX;
}

}  // namespace nimbril
