#include "app/design/notch_palette_qml.h"

#include <QQmlEngine>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"

namespace nimbril {

NotchPaletteQml* NotchPaletteQml::create(QQmlEngine*, QJSEngine*) {
    static NotchPaletteQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QColor NotchPaletteQml::stage() const { return toQColor(NotchPalette::stage); }
QColor NotchPaletteQml::primary() const { return toQColor(NotchPalette::primary); }
QColor NotchPaletteQml::secondary() const { return toQColor(NotchPalette::secondary); }
QColor NotchPaletteQml::tertiary() const { return toQColor(NotchPalette::tertiary); }
QColor NotchPaletteQml::hairline() const { return toQColor(NotchPalette::hairline); }
QColor NotchPaletteQml::fill() const { return toQColor(NotchPalette::fill); }
QColor NotchPaletteQml::fillStrong() const { return toQColor(NotchPalette::fillStrong); }
QColor NotchPaletteQml::accent() const { return toQColor(NotchPalette::accent); }

}  // namespace nimbril
