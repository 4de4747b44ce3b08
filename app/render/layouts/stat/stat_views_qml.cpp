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

StatViewsQml::Header headerOf(StatHeader header) {
    switch (header) {
        case StatHeader::None:
            return StatViewsQml::NoHeader;
        case StatHeader::Naming:
            return StatViewsQml::NamingHeader;
        case StatHeader::Subtitle:
            return StatViewsQml::SubtitleHeader;
    }
    return StatViewsQml::NoHeader;
}

StatViewsQml::Footer footerOf(StatFooter footer) {
    switch (footer) {
        case StatFooter::None:
            return StatViewsQml::NoFooter;
        case StatFooter::Updated:
            return StatViewsQml::UpdatedFooter;
        case StatFooter::Change:
            return StatViewsQml::ChangeFooter;
        case StatFooter::Subtitle:
            return StatViewsQml::SubtitleFooter;
    }
    return StatViewsQml::NoFooter;
}

int trendOf(const StatContent& content) { return int(content.trend().value_or(Trend::Flat)); }

}  // namespace

StatViewsQml* StatViewsQml::create(QQmlEngine*, QJSEngine*) {
    static StatViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

StatExpandedLookValue StatViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                             bool namesItself) const {
    StatExpandedLookValue look;
    if (!vesk.get()) return look;
    const Vesk& card = *vesk.get();
    const StatContent& content = contentOf(vesk);
    const VeskState state = card.state();
    if (content.series)
        for (double value : *content.series) look.series.push_back(value);
    const bool keepsDetail = statRowKeepsDetail(ExpandedQml::densityOf(density), state, content);

    ExpandedQml::fillRow(look, card);
    if (keepsDetail) look.detail = ExpandedQml::optionalText(statRowDetail(card.payload, content));
    look.showsActionsInTrailing = statShowsActionsInTrailing(card, content, isRow, hovering);
    look.spoken = text(statAccessibilityLabel(card, content, ExpandedQml::now()));
    look.value = TypedValueQml(content.value);
    look.trend = trendOf(content);
    look.upIsGood = statUpIsGood(content);
    look.blank = statValueIsBlank(content);
    look.valueColor = toQColor(statValueColor(card));
    look.header = headerOf(statHeader(card.payload, content, namesItself));
    look.subtitle = text(statShownSubtitle(card.payload));
    look.showsValueLine = statShowsValueLine(content);
    look.footer = footerOf(statFooter(card, content, namesItself));
    look.changeText = text(statChangeText(content).value_or(""));
    look.changeColor = toQColor(statChangeColor(content));
    look.showsSparkline = statShowsSparkline(content);
    look.sparklineColor = toQColor(statSparklineColor(card, content));
    return look;
}

StatTrailingLookValue StatViewsQml::trailing(const VeskValue& vesk, bool row) const {
    StatTrailingLookValue trailing;
    if (!vesk.get()) return trailing;
    const StatContent& content = contentOf(vesk);
    const StatTrailingLook look =
        row ? statRowTrailingLook(*vesk.get(), content) : statCompactLook(*vesk.get(), content);
    trailing.value = TypedValueQml(content.value);
    trailing.trend = trendOf(content);
    trailing.upIsGood = statUpIsGood(content);
    trailing.valueColor = toQColor(look.valueColor);
    trailing.showsArrow = look.showsArrow;
    trailing.showsMark = look.showsMark;
    trailing.state = int(vesk.get()->state());
    return trailing;
}

}  // namespace nimbril
