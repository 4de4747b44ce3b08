#include "app/render/components/tiles_qml.h"

#include "app/design/formatting.h"
#include "app/model/calendar.h"
#include "app/model/layout_content.h"
#include "app/render/components/action_value.h"
#include "app/render/components/card_values_qml.h"
#include "app/render/components/tile_texts.h"

#include <QQmlEngine>

namespace nimbril {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QString colorName(TileValueColor color) {
    switch (color) {
        case TileValueColor::primary:
            return QStringLiteral("primary");
        case TileValueColor::secondary:
            return QStringLiteral("secondary");
        case TileValueColor::tertiary:
            return QStringLiteral("tertiary");
    }
    return QStringLiteral("primary");
}

QString bodyOf(const Vesk& vesk) {
    const LayoutContent& content = vesk.payload.content;
    if (content.as<MediaContent>()) return QStringLiteral("media");
    if (content.as<NoteContent>()) return QStringLiteral("note");
    if (const auto* meter = content.as<MeterContent>(); meter && meter->meters.size() >= 2 && !isDimmed(vesk.state()))
        return QStringLiteral("meter");
    return QStringLiteral("standard");
}

}  // namespace

TilesQml* TilesQml::create(QQmlEngine*, QJSEngine*) {
    static TilesQml* instance = [] {
        auto* made = new TilesQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

double TilesQml::height() const { return kTileHeight; }
double TilesQml::headerHeight() const { return kTileHeaderHeight; }
double TilesQml::buttonReserve() const { return kTileButtonReserve; }

QVariantMap TilesQml::look(const VeskValue& value) const {
    const Vesk* vesk = value.get();
    if (!vesk) return {};
    const TileFlags flags = tileFlags(*vesk);
    const VeskPayload& payload = vesk->payload;
    QVariantMap look{{"isActionOnly", flags.isActionOnly},
                     {"isSetup", flags.isSetup},
                     {"invitesStart", flags.invitesStart},
                     {"isSwitch", flags.isSwitch},
                     {"showsButton", flags.showsButton},
                     {"switchOn", payload.switchIsOn() == true},
                     {"valueColor", colorName(tileValueColor(*vesk))},
                     {"body", bodyOf(*vesk)},
                     {"dimmed", isDimmed(vesk->state())},
                     {"title", qText(payload.title)},
                     {"subtitle", qText(Formatting::withoutCodeMarks(payload.subtitle.value_or("")))}};
    if (const auto* stat = payload.content.as<StatContent>()) {
        look.insert("stat", QVariant::fromValue(TypedValueQml(stat->value)));
        const TileTrend trend = tileTrend(*vesk);
        look.insert("showsTrend", trend.shown);
        look.insert("trend", int(trend.trend));
        look.insert("upIsGood", trend.upIsGood);
    }
    if (const auto* meter = payload.content.as<MeterContent>())
        look.insert("meterValue", QVariant::fromValue(TypedValueQml(meterTileValue(*meter))));
    if (const auto* progress = payload.content.as<ProgressContent>()) {
        if (const auto pipeline = progress->pipeline()) {
            QVariantList stages;
            for (const Stage& stage : *pipeline) stages.push_back(QVariant::fromValue(StageQml(stage)));
            look.insert("pipeline", QVariantMap{{"stages", stages}, {"hidden", tileHiddenStages(*progress)}});
        }
    }
    if (const auto* media = payload.content.as<MediaContent>())
        look.insert("media", QVariantMap{{"title", qText(media->title)},
                                         {"artist", qText(media->artist.value_or(""))},
                                         {"artwork", qText(media->artwork.value_or(""))}});
    return look;
}

QVariantList TilesQml::headerCandidates(const VeskValue& vesk) const {
    QVariantList candidates;
    if (!vesk.get()) return candidates;
    for (const TileHeader& header : tileHeaderCandidates(*vesk.get()))
        candidates.push_back(QVariantMap{{"text", qText(header.text)}, {"icon", header.icon}});
    return candidates;
}

QVariant TilesQml::valueText(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    const auto text = tileValueText(*vesk.get(), Calendar::current());
    return text ? QVariant(qText(*text)) : QVariant();
}

QStringList TilesQml::detailCandidates(const VeskValue& vesk) const {
    QStringList candidates;
    if (!vesk.get()) return candidates;
    if (const auto detail = tileDetail(*vesk.get(), Calendar::current()))
        for (const std::string& candidate : tileDetailCandidates(*detail)) candidates.push_back(qText(candidate));
    return candidates;
}

QVariant TilesQml::action(const VeskValue& vesk, const QString& preferring) const {
    if (!vesk.get()) return {};
    std::optional<std::string> preferred;
    if (!preferring.isEmpty()) preferred = preferring.toStdString();
    const auto chosen = tileAction(*vesk.get(), preferred);
    return chosen ? QVariant::fromValue(ActionValue(*chosen)) : QVariant();
}

}  // namespace nimbril
