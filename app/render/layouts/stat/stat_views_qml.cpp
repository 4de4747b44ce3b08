#include "app/render/layouts/stat/stat_views_qml.h"

#include <QQmlEngine>

#include "app/design/qt_colors.h"
#include "app/render/components/card_values_qml.h"
#include "app/render/layouts/expanded/expanded_qml.h"
#include "app/render/layouts/stat/stat_look.h"

namespace nimbril {
namespace {

using ExpandedQml::text;

const StatContent& contentOf(const VeskValue& vesk) {
    static const StatContent kNone;
    if (!vesk.get()) return kNone;
    const StatContent* stat = vesk.get()->payload.content.as<StatContent>();
    return stat ? *stat : kNone;
}

QString headerName(StatHeader header) {
    switch (header) {
        case StatHeader::None:
            return QStringLiteral("none");
        case StatHeader::Naming:
            return QStringLiteral("naming");
        case StatHeader::Subtitle:
            return QStringLiteral("subtitle");
    }
    return QStringLiteral("none");
}

QString footerName(StatFooter footer) {
    switch (footer) {
        case StatFooter::None:
            return QStringLiteral("none");
        case StatFooter::Updated:
            return QStringLiteral("updated");
        case StatFooter::Change:
            return QStringLiteral("change");
        case StatFooter::Subtitle:
            return QStringLiteral("subtitle");
    }
    return QStringLiteral("none");
}

QVariantMap trendKeys(const StatContent& content) {
    return {
        {QStringLiteral("value"), QVariant::fromValue(TypedValueQml(content.value))},
        {QStringLiteral("trend"), int(content.trend().value_or(Trend::Flat))},
        {QStringLiteral("upIsGood"), statUpIsGood(content)},
    };
}

}  // namespace

StatViewsQml* StatViewsQml::create(QQmlEngine*, QJSEngine*) {
    static StatViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantMap StatViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                   bool namesItself) const {
    if (!vesk.get()) return {};
    const Vesk& card = *vesk.get();
    const StatContent& content = contentOf(vesk);
    const VeskState state = card.state();
    QVariantList series;
    if (content.series)
        for (double value : *content.series) series.push_back(value);
    const bool keepsDetail = statRowKeepsDetail(ExpandedQml::densityOf(density), state, content);

    QVariantMap look = ExpandedQml::rowKeys(card);
    look.insert(trendKeys(content));
    look.insert({
        {QStringLiteral("blank"), statValueIsBlank(content)},
        {QStringLiteral("valueColor"), toQColor(statValueColor(card))},
        {QStringLiteral("detail"),
         keepsDetail ? ExpandedQml::optionalText(statRowDetail(card.payload, content)) : QVariant()},
        {QStringLiteral("showsActionsInTrailing"), statShowsActionsInTrailing(card, content, isRow, hovering)},
        {QStringLiteral("header"), headerName(statHeader(card.payload, content, namesItself))},
        {QStringLiteral("subtitle"), text(statShownSubtitle(card.payload))},
        {QStringLiteral("showsValueLine"), statShowsValueLine(content)},
        {QStringLiteral("footer"), footerName(statFooter(card, content, namesItself))},
        {QStringLiteral("changeText"), text(statChangeText(content).value_or(""))},
        {QStringLiteral("changeColor"), toQColor(statChangeColor(content))},
        {QStringLiteral("series"), series},
        {QStringLiteral("showsSparkline"), statShowsSparkline(content)},
        {QStringLiteral("sparklineColor"), toQColor(statSparklineColor(card, content))},
        {QStringLiteral("spoken"), text(statAccessibilityLabel(card, content, ExpandedQml::now()))},
    });
    return look;
}

QVariantMap StatViewsQml::trailing(const VeskValue& vesk, bool row) const {
    if (!vesk.get()) return {};
    const StatContent& content = contentOf(vesk);
    const StatTrailingLook look =
        row ? statRowTrailingLook(*vesk.get(), content) : statCompactLook(*vesk.get(), content);
    QVariantMap keys = trendKeys(content);
    keys.insert({
        {QStringLiteral("valueColor"), toQColor(look.valueColor)},
        {QStringLiteral("showsArrow"), look.showsArrow},
        {QStringLiteral("showsMark"), look.showsMark},
        {QStringLiteral("state"), int(vesk.get()->state())},
    });
    return keys;
}

}  // namespace nimbril
