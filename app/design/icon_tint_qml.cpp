#include "app/design/icon_tint_qml.h"

#include <QQmlEngine>

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"

namespace nimbril {

IconTintQml* IconTintQml::create(QQmlEngine*, QJSEngine*) {
    static IconTintQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariant IconTintQml::color(const QString& tint) const {
    const auto named = iconTintNamed(tint.toStdString());
    return named ? QVariant(toQColor(nimbril::color(*named))) : QVariant();
}

QVariant IconTintQml::fill(const QString& tint) const {
    const auto named = iconTintNamed(tint.toStdString());
    return named ? QVariant(toQColor(nimbril::fill(*named))) : QVariant();
}

}  // namespace nimbril
