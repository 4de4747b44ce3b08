#include "app/render/layouts/score/score_views_qml.h"

#include <QQmlEngine>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/layouts/expanded/expanded_qml.h"
#include "app/render/layouts/score/score_look.h"

namespace nimbril {
namespace {

using ExpandedQml::text;

constexpr std::size_t kDrawnSides = 2;

const ScoreContent& contentOf(const VeskValue& vesk) {
    static const ScoreContent kNone;
    if (!vesk.get()) return kNone;
    const ScoreContent* score = vesk.get()->payload.content.as<ScoreContent>();
    return score ? *score : kNone;
}

QVariantList sideLooks(const ScoreContent& content, bool dimmed) {
    QVariantList sides;
    for (std::size_t i = 0; i < std::min(kDrawnSides, content.sides.size()); ++i) {
        const ScoreSide& side = content.sides[i];
        sides.push_back(QVariantMap{
            {QStringLiteral("name"), text(side.name)},
            {QStringLiteral("score"), text(side.score)},
            {QStringLiteral("glanceCode"), text(glanceCode(side))},
            {QStringLiteral("rowCode"), text(rowCode(side))},
            {QStringLiteral("opacity"), sideOpacity(content, side, dimmed)},
            {QStringLiteral("showsActiveDot"), side.active == true && !dimmed},
        });
    }
    return sides;
}

QVariantMap sharedKeys(const Vesk& card, const ScoreContent& content) {
    const bool dimmed = isDimmed(card.state());
    return {
        {QStringLiteral("state"), int(card.state())},
        {QStringLiteral("dimmed"), dimmed},
        {QStringLiteral("sides"), sideLooks(content, dimmed)},
        {QStringLiteral("sideCount"), int(content.sides.size())},
        {QStringLiteral("time"), ExpandedQml::optionalText(scoreTimeText(content, dimmed))},
        {QStringLiteral("scoreColor"), toQColor(dimmed ? NotchPalette::secondary : NotchPalette::primary)},
    };
}

}  // namespace

ScoreViewsQml* ScoreViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ScoreViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantMap ScoreViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density) const {
    if (!vesk.get()) return {};
    const Vesk& card = *vesk.get();
    const ScoreContent& content = contentOf(vesk);
    const VeskState state = card.state();
    QVariantMap look = ExpandedQml::rowKeys(card);
    look.insert(sharedKeys(card, content));
    look.insert({
        {QStringLiteral("detail"), rowKeepsDetail(ExpandedQml::densityOf(density), state)
                                       ? ExpandedQml::optionalText(scoreRowDetail(card.payload, content))
                                       : QVariant()},
        {QStringLiteral("showsActionsInTrailing"), scoreShowsActionsInTrailing(card, isRow, hovering)},
        {QStringLiteral("metaLine"), ExpandedQml::optionalText(scoreMetaLine(content))},
        {QStringLiteral("event"), isDimmed(state) ? QVariant() : ExpandedQml::optionalText(content.event)},
        {QStringLiteral("spoken"), text(scoreAccessibilityLabel(card, content, ExpandedQml::now()))},
    });
    return look;
}

QVariantMap ScoreViewsQml::glance(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    QVariantMap look = sharedKeys(*vesk.get(), contentOf(vesk));
    look.insert(QStringLiteral("title"), text(vesk.get()->payload.title));
    return look;
}

QString ScoreViewsQml::transition(const QString& score, bool reduceMotion) const {
    return scoreTransition(score.toStdString(), reduceMotion) == ScoreTransition::Numeric ? QStringLiteral("numeric")
                                                                                          : QStringLiteral("opacity");
}

}  // namespace nimbril
