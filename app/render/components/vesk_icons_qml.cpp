#include "app/render/components/vesk_icons_qml.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

#include "app/render/components/symbol_name.h"

namespace nimbril {

VeskIconLookValue::VeskIconLookValue(const VeskIconLook& look)
    : kind(look.content),
      side(look.side),
      symbol(QString::fromStdString(look.symbol)),
      spriteName(QString::fromStdString(look.spriteName)),
      spriteHeight(look.spriteHeight),
      markSize(look.markSize),
      hasBadge(look.badge.has_value()),
      ringActive(look.ringActive) {
    if (look.badge) {
        badgeSymbol = QString::fromStdString(look.badge->symbol);
        badgeTone = int(look.badge->tone);
        badgeSize = look.badge->size;
        badgeOffset = look.badge->offset;
    }
}

VeskIconsQml* VeskIconsQml::create(QQmlEngine*, QJSEngine*) {
    static VeskIconsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

VeskIconLookValue VeskIconsQml::look(const VeskValue& vesk, double size, bool badge, bool showsState, bool continuesRun,
                                     bool artworkCached) const {
    static const Vesk blank;
    const double glyphSize = std::isfinite(size) ? std::max(0.0, size) : 0;
    const VeskIconOptions options{glyphSize, badge, showsState, continuesRun, artworkCached};
    return VeskIconLookValue(veskIconLook(vesk.get() ? *vesk.get() : blank, options, SymbolName::shared()));
}

}  // namespace nimbril
