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
        ScoreSideValue shown;
        shown.name = text(side.name);
        shown.score = text(side.score);
        shown.glanceCode = text(glanceCode(side));
        shown.rowCode = text(rowCode(side));
        shown.opacity = sideOpacity(content, side, dimmed);
        shown.showsActiveDot = side.active == true && !dimmed;
        sides.push_back(QVariant::fromValue(shown));
    }
    return sides;
}

// What the glance and the expanded look share.
template <typename Look>
void fillScoreShared(Look& look, const Vesk& card, const ScoreContent& content) {
    const bool dimmed = isDimmed(card.state());
    look.state = int(card.state());
    look.dimmed = dimmed;
    look.sides = sideLooks(content, dimmed);
    look.sideCount = int(content.sides.size());
    look.time = ExpandedQml::optionalText(scoreTimeText(content, dimmed));
    look.scoreColor = toQColor(dimmed ? NotchPalette::secondary : NotchPalette::primary);
}

}  // namespace

ScoreViewsQml* ScoreViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ScoreViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

ScoreExpandedLookValue ScoreViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering,
                                               const QString& density) const {
    ScoreExpandedLookValue look;
    if (!vesk.get()) return look;
    const Vesk& card = *vesk.get();
    const ScoreContent& content = contentOf(vesk);
    const VeskState state = card.state();
    ExpandedQml::fillRow(look, card);
    fillScoreShared(look, card, content);
    if (rowKeepsDetail(ExpandedQml::densityOf(density), state))
        look.detail = ExpandedQml::optionalText(scoreRowDetail(card.payload, content));
    look.showsActionsInTrailing = scoreShowsActionsInTrailing(card, isRow, hovering);
    look.metaLine = ExpandedQml::optionalText(scoreMetaLine(content));
    if (!isDimmed(state)) look.event = ExpandedQml::optionalText(content.event);
    look.spoken = text(scoreAccessibilityLabel(card, content, ExpandedQml::now()));
    return look;
}

ScoreGlanceValue ScoreViewsQml::glance(const VeskValue& vesk) const {
    ScoreGlanceValue look;
    if (!vesk.get()) return look;
    fillScoreShared(look, *vesk.get(), contentOf(vesk));
    look.title = text(vesk.get()->payload.title);
    return look;
}

ScoreViewsQml::Transition ScoreViewsQml::transition(const QString& score, bool reduceMotion) const {
    return Transition(scoreTransition(score.toStdString(), reduceMotion));
}

}  // namespace nimbril
