#include "app/notch/peek/peek_rules_qml.h"

#include <QQmlEngine>

#include "app/design/icon_tint_colors.h"
#include "app/design/qt_colors.h"
#include "app/notch/peek/peek_button_ink.h"

namespace nimbril {
namespace {

IconTint tintOrWhite(const QString& tint) { return iconTintNamed(tint.toStdString()).value_or(IconTint::White); }

}  // namespace

PeekRulesQml* PeekRulesQml::create(QQmlEngine*, QJSEngine*) {
    static PeekRulesQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

PeekHeroWidthsValue PeekRulesQml::heroWidths(double width, double lead, bool leadGivesWay, double trailing,
                                             double trailingLeast, double buttons) const {
    const PeekHeroWidths::Widths widths =
        PeekHeroWidths::share(width, {lead, leadGivesWay, trailing, trailingLeast, buttons});
    PeekHeroWidthsValue value;
    value.lead = widths.lead;
    value.column = widths.column;
    value.trailing = widths.trailing;
    value.buttons = widths.buttons;
    return value;
}

QColor PeekRulesQml::buttonInk(const QString& tint) const {
    return peekButtonInk(tintOrWhite(tint)) == PeekInk::black ? QColor(Qt::black) : QColor(Qt::white);
}

QColor PeekRulesQml::buttonFill(const QString& tint) const { return toQColor(fill(tintOrWhite(tint))); }

}  // namespace nimbril
