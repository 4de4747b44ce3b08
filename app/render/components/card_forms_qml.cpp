#include "app/render/components/card_forms_qml.h"

#include <QFontMetricsF>
#include <QQmlEngine>

#include "app/design/fonts.h"
#include "app/design/typography.h"
#include "app/render/components/card_forms.h"

namespace nimbril {
namespace {

std::optional<CardForm> formOf(int form) {
    if (form < CardFormsQml::Card || form > CardFormsQml::Glance) return std::nullopt;
    return static_cast<CardForm>(form);
}

QString qString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

CardFormsQml* CardFormsQml::create(QQmlEngine*, QJSEngine*) {
    static CardFormsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString CardFormsQml::viewFor(const VeskValue& vesk, int form) const {
    const auto known = formOf(form);
    if (!vesk.get() || !known) return {};
    return qString(cardFormView(vesk.get()->payload.layout(), *known));
}

QString CardFormsQml::layoutName(const VeskValue& vesk) const {
    return vesk.get() ? qString(rawValue(vesk.get()->payload.layout())) : QString();
}

bool CardFormsQml::addsStateEffect(int form) const {
    const auto known = formOf(form);
    return known && cardFormAddsStateEffect(*known);
}

bool CardFormsQml::heroNamesItself(const QString& title) const {
    return nimbril::heroNamesItself(QFontMetricsF(Fonts::font(Typography::title)).horizontalAdvance(title));
}

}  // namespace nimbril
