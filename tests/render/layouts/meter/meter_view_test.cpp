#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/vesk_value.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace meter_view_test {

const QString kTile = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    width: 240; height: 80
    ViewEnvironment.isStaticRender: true
    MeterTileBody { objectName: "tile"; vesk: root.card; width: 200 }
})");

Meter meter(std::string label, double fraction) {
    Meter m;
    m.label = std::move(label);
    m.fraction = fraction;
    return m;
}

Vesk meterCard(std::vector<Meter> meters, VeskState state = VeskState::Running) {
    Vesk vesk;
    vesk.payload.id = "usage";
    vesk.payload.title = "Usage";
    vesk.payload.state = state;
    vesk.payload.content = MeterContent{std::move(meters)};
    return vesk;
}

std::unique_ptr<ViewHarness> load(const QString& document, const Vesk& vesk) {
    auto view = std::make_unique<ViewHarness>();
    EXPECT_TRUE(view->load(document, {{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk)))}}))
        << view->errors().toStdString();
    view->grab();
    return view;
}

const QColor kTrack = over(toQColor(NotchPalette::fill), Qt::black);

TEST(MeterViewTest, EachTileBarFillsItsShareInItsTone) {
    struct Case {
        const char* name;
        double fraction;
        VeskState state;
        double filledTo;  // share of the bar
        QColor fill;
    };
    const Case cases[] = {
        {"a warning share", 0.85, VeskState::Running, 0.85, toQColor(color(Tone::Warning))},
        {"over the limit, full and critical", 1.25, VeskState::Running, 1, toQColor(color(Tone::Critical))},
        {"a dimmed card, neutral and faded", 0.5, VeskState::Offline, 0.5,
         over(faded(toQColor(color(Tone::Neutral)), 0.4), Qt::black)},
    };
    for (const Case& c : cases) {
        auto view =
            load(kTile, meterCard({meter("Session", c.fraction), meter("Week", 0.1), meter("Opus", 0.2)}, c.state));
        const auto bars = view->items(QStringLiteral("meterBar"));
        ASSERT_EQ(bars.size(), 2) << c.name;  // the tile shows the first two
        const QRectF bar = bars[0]->mapRectToScene(QRectF(0, 0, bars[0]->width(), bars[0]->height()));
        const double y = bar.center().y();
        const double end = bar.left() + bar.width() * c.filledTo;
        EXPECT_TRUE(colorNear(view->colorAt({end - 3, y}), c.fill, 14)) << c.name;
        if (c.filledTo < 1) {
            const QColor track =
                c.state == VeskState::Offline ? over(faded(toQColor(NotchPalette::fill), 0.4), Qt::black) : kTrack;
            EXPECT_TRUE(colorNear(view->colorAt({end + 3, y}), track, 4)) << c.name;
        }
    }
}

TEST(MeterViewTest, TheEarShowsTheFirstPercentAndItsShortLabel) {
    const QString ear = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    width: 120; height: 30
    MeterCompactTrailing { objectName: "ear"; vesk: root.card }
})");
    struct Case {
        std::vector<Meter> meters;
        QString percent;
        bool labelled;
    };
    const Case cases[] = {
        {{meter("Session", 0.42)}, QStringLiteral("42%"), false},
        {{meter("Session", -0.001), meter("Week", 0.7)}, QStringLiteral("0%"), true},
    };
    for (const Case& c : cases) {
        auto view = load(ear, meterCard(c.meters));
        EXPECT_EQ(view->items(QStringLiteral("meterEarPercent")).first()->property("text").toString(), c.percent);
        QQuickItem* label = view->items(QStringLiteral("meterShortLabel")).first();
        EXPECT_EQ(label->isVisible(), c.labelled);
        if (c.labelled) {
            EXPECT_EQ(label->property("text").toString(), QStringLiteral("5h"));
        }
    }
}

TEST(MeterViewTest, AnAttentionOrFailedCardColoursTheRowsRingAndALoudSubtitleTakesTheDetail) {
    const QString row = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    width: 340; height: 60
    MeterExpanded { objectName: "row"; vesk: root.card; style: 0; width: 320 }
})");
    struct Case {
        VeskState state;
        std::optional<std::string> subtitle;
        int ringTone;
        QString detail;
        bool secondary;
    };
    const Case cases[] = {
        {VeskState::Running, "Pro plan", int(Tone::Neutral), QStringLiteral("Session \u00B7 Week 70%"), true},
        {VeskState::Attention, "Limit near", int(Tone::Warning), QStringLiteral("Limit near"), false},
        {VeskState::Failure, "Could not read", int(Tone::Critical), QStringLiteral("Could not read"), false},
        {VeskState::Failure, "", int(Tone::Critical), QStringLiteral("Session \u00B7 Week 70%"), true},
    };
    for (const Case& c : cases) {
        Vesk vesk = meterCard({meter("Session", 0.1), meter("Week", 0.7)}, c.state);
        vesk.payload.subtitle = c.subtitle;
        vesk.isAcknowledged = true;  // no buttons under the row
        auto view = load(row, vesk);
        const auto rings = view->items(QStringLiteral("meterRing"));
        ASSERT_EQ(rings.size(), 1);
        EXPECT_EQ(rings[0]->property("tone").toInt(), c.ringTone) << int(c.state);
        EXPECT_EQ(view->items(QStringLiteral("rowDetail")).first()->property("text").toString(), c.detail);
        EXPECT_EQ(view->items(QStringLiteral("rowSecondary")).first()->isVisible(), c.secondary) << int(c.state);
    }
}

}  // namespace meter_view_test
}  // namespace nimbril::testing
