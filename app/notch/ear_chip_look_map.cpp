#include "app/notch/ear_chip_look_map.h"

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/notch/ear_chip_text.h"

namespace nimbril {
namespace {

QString contentName(EarChipLook::Content content) {
    switch (content) {
        case EarChipLook::Content::glance:
            return QStringLiteral("glance");
        case EarChipLook::Content::labelThenGlance:
            return QStringLiteral("labelThenGlance");
        case EarChipLook::Content::attentionLabel:
            return QStringLiteral("attentionLabel");
        case EarChipLook::Content::none:
            return QStringLiteral("none");
    }
    return QStringLiteral("glance");
}

}  // namespace

QVariantMap earChipLookMap(const Arrangement::Chip& chip, const NotchLayout& layout) {
    QVariantMap look{{"label", QString::fromStdString(earChipLabel(chip, layout))},
                     {"spoken", QString::fromStdString(earChipAccessibilityLabel(chip))}};
    QVariant tint;
    if (auto found = layout.appearance.find(chip.item.key); found != layout.appearance.end() && found->second.tint)
        tint = toQColor(color(*found->second.tint));
    look.insert("tint", tint);
    if (chip.vesk) {
        const EarChipLook drawn = earChipLook(chip.item.style, *chip.vesk);
        look.insert("showsIcon", drawn.showsIcon);
        look.insert("badge", drawn.badge);
        look.insert("content", contentName(drawn.content));
    }
    if (chip.needsSetup && chip.vesk)
        look.insert("spoken", QString::fromStdString(chip.vesk->source.title) + ", needs setting up");
    return look;
}

}  // namespace nimbril
