#include "app/notch/ear_chip_look_value.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"

namespace nimbril {

EarChipLookValue earChipLookValue(const Arrangement::Chip& chip, const NotchLayout& layout) {
    EarChipLookValue look;
    look.label = QString::fromStdString(earChipLabel(chip, layout));
    look.spoken = QString::fromStdString(earChipAccessibilityLabel(chip));
    if (auto found = layout.appearance.find(chip.item.key); found != layout.appearance.end() && found->second.tint)
        look.tint = toQColor(color(*found->second.tint));
    if (chip.vesk) {
        const EarChipLook drawn = earChipLook(chip.item.style, *chip.vesk);
        look.showsIcon = drawn.showsIcon;
        look.badge = drawn.badge;
        look.content = EarChipContent::Kind(drawn.content);
    }
    if (chip.needsSetup && chip.vesk)
        look.spoken = QString::fromStdString(chip.vesk->source.title) + ", needs setting up";
    return look;
}

}  // namespace nimbril
