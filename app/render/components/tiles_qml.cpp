#include "app/render/components/tiles_qml.h"

#include "app/design/formatting.h"
#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/model/calendar.h"
#include "app/model/layout_content.h"
#include "app/render/components/action_value.h"
#include "app/render/components/first_that_fits.h"
#include "app/platform/clock.h"
#include "app/render/qml_module.h"

#include <QQmlEngine>

namespace nimbril {
namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QColor tileColor(TileValueColor color) {
    switch (color) {
        case TileValueColor::primary:
            break;
        case TileValueColor::secondary:
            return toQColor(NotchPalette::secondary);
        case TileValueColor::tertiary:
            return toQColor(NotchPalette::tertiary);
    }
    return toQColor(NotchPalette::primary);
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

TileLookValue TilesQml::look(const VeskValue& value) const {
    TileLookValue look;
    const Vesk* vesk = value.get();
    if (!vesk) return look;
    const TileFlags flags = tileFlags(*vesk);
    const VeskPayload& payload = vesk->payload;
    look.form = Form(tileForm(*vesk));
    look.valueLine = ValueLine(tileValueLine(*vesk));
    if (look.valueLine == TextValue) look.valueText = qText(tileValueText(*vesk, Calendar::current()).value_or(""));
    look.valueColor = tileColor(tileValueColor(*vesk));
    look.showsButton = flags.showsButton;
    look.switchOn = payload.switchIsOn() == true;
    look.dimmed = isDimmed(vesk->state());
    look.title = qText(payload.title);
    look.subtitle = qText(Formatting::withoutCodeMarks(payload.subtitle.value_or("")));
    look.iconOnlyHeader = flags.isActionOnly && look.subtitle.isEmpty();
    if (const auto* stat = payload.content.as<StatContent>()) {
        look.stat = TypedValueQml(stat->value);
        const TileTrend trend = tileTrend(*vesk);
        look.showsTrend = trend.shown;
        look.trend = int(trend.trend);
        look.upIsGood = trend.upIsGood;
    }
    if (const auto* meter = payload.content.as<MeterContent>()) look.meterValue = TypedValueQml(meterTileValue(*meter));
    if (const auto* progress = payload.content.as<ProgressContent>()) {
        if (const auto pipeline = progress->pipeline()) {
            for (const Stage& stage : *pipeline) look.stages.push_back(QVariant::fromValue(StageQml(stage)));
            look.hiddenStages = tileHiddenStages(*progress);
        }
    }
    if (const auto* media = payload.content.as<MediaContent>()) {
        look.mediaTitle = qText(media->title);
        look.mediaArtist = qText(media->artist.value_or(""));
        look.mediaArtwork = qText(media->artwork.value_or(""));
    }
    look.spoken = qText(tileSpokenLabel(*vesk, Calendar::current(), QmlModule::clock().now()));
    return look;
}

QVariantList TilesQml::headerCandidates(const VeskValue& vesk) const {
    QVariantList candidates;
    if (!vesk.get()) return candidates;
    for (const TileHeader& header : tileHeaderCandidates(*vesk.get()))
        candidates.push_back(QVariant::fromValue(TileHeaderValue{.text = qText(header.text), .icon = header.icon}));
    return candidates;
}

QStringList TilesQml::detailCandidates(const VeskValue& vesk) const {
    QStringList candidates;
    if (!vesk.get()) return candidates;
    if (const auto detail = tileDetail(*vesk.get(), Calendar::current(), QmlModule::clock().now()))
        for (const std::string& candidate : tileDetailCandidates(*detail)) candidates.push_back(qText(candidate));
    return candidates;
}

int TilesQml::firstThatFits(const QList<double>& widths, double available) const {
    const auto index = nimbril::firstThatFits(std::vector<double>(widths.begin(), widths.end()), available);
    return index ? int(*index) : -1;
}

QVariant TilesQml::action(const VeskValue& vesk, const QString& preferring) const {
    if (!vesk.get()) return {};
    std::optional<std::string> preferred;
    if (!preferring.isEmpty()) preferred = preferring.toStdString();
    const auto chosen = tileAction(*vesk.get(), preferred);
    return chosen ? QVariant::fromValue(ActionValue(*chosen)) : QVariant();
}

}  // namespace nimbril
