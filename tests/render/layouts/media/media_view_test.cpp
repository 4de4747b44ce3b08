#include <gtest/gtest.h>

#include <memory>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/vesk_value.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace media_view_test {

const QString kHero = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property bool still: false
    width: 320; height: 160
    ViewEnvironment.isStaticRender: root.still
    MediaExpanded { objectName: "media"; vesk: root.card; style: 1; width: 300 }
})");

Vesk mediaCard(double duration, double elapsed, bool playing) {
    MediaContent content;
    content.title = "Song";
    content.artist = "Ann";
    content.duration = duration;
    content.elapsed = elapsed;
    content.elapsedAt = viewServices().clock.now();
    content.isPlaying = playing;
    Vesk vesk;
    vesk.payload.id = "media";
    vesk.payload.title = "Now Playing";
    vesk.payload.content = content;
    vesk.payload.actions = {VeskAction::button("previous", "Previous", VeskAction::Role::Default, "backward.fill"),
                            VeskAction::button("pause", "Pause", VeskAction::Role::Primary, "pause.fill"),
                            VeskAction::button("next", "Next")};
    return vesk;
}

std::unique_ptr<ViewHarness> load(const Vesk& vesk, bool still = false) {
    auto view = std::make_unique<ViewHarness>();
    const QVariantMap properties{{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk)))},
                                 {"still", still}};
    EXPECT_TRUE(view->load(kHero, properties)) << view->errors().toStdString();
    view->grab();
    return view;
}

QString textOf(const ViewHarness& view, const char* name) {
    QQuickItem* item = view.item(QString::fromLatin1(name));
    return item ? item->property("text").toString() : QString();
}

TEST(MediaViewTest, TheScrubberAtHalfATrackFillsHalfTheBar) {
    // Drawn still, so the bar stands at its share without growing into it.
    auto view = load(mediaCard(200, 100, false), true);
    EXPECT_EQ(textOf(*view, "scrubberElapsed"), QStringLiteral("1:40"));
    EXPECT_EQ(textOf(*view, "scrubberRemaining"), QStringLiteral("-1:40"));
    const QRectF bar = view->geometry(QStringLiteral("scrubberBar"));
    ASSERT_GT(bar.width(), 100);
    const double y = bar.center().y();
    const QColor filled = over(toQColor(color(Tone::Neutral)), Qt::black);
    const QColor track = over(toQColor(NotchPalette::fill), Qt::black);
    EXPECT_TRUE(colorNear(view->colorAt({bar.left() + bar.width() / 2 - 3, y}), filled, 12));
    EXPECT_TRUE(colorNear(view->colorAt({bar.left() + bar.width() / 2 + 3, y}), track, 4));
}

TEST(MediaViewTest, TheScrubberTicksWhilePlayingAndStandsStillOtherwise) {
    struct Case {
        const char* name;
        bool playing;
        bool still;
        QString after;
    };
    const Case cases[] = {
        {"playing", true, false, QStringLiteral("1:15")},
        {"paused", false, false, QStringLiteral("1:05")},
        {"a static render", true, true, QStringLiteral("1:05")},
    };
    for (const Case& c : cases) {
        auto view = load(mediaCard(200, 65, c.playing), c.still);
        EXPECT_EQ(textOf(*view, "scrubberElapsed"), QStringLiteral("1:05")) << c.name;
        viewServices().scheduler.advance(10);
        EXPECT_EQ(textOf(*view, "scrubberElapsed"), c.after) << c.name;
    }
}

TEST(MediaViewTest, TheTransportSizesItsButtonsFromTheSymbolSize) {
    auto view = load(mediaCard(200, 65, true));
    const auto buttons = view->items(QStringLiteral("transportButton"));
    ASSERT_EQ(buttons.size(), 3);
    for (QQuickItem* button : buttons) EXPECT_NEAR(button->width(), 32.3, 0.01);
    // 1.3 × 17 between two frames.
    EXPECT_NEAR(buttons[1]->x() - (buttons[0]->x() + buttons[0]->width()), 22.1, 0.01);
    const auto symbols = view->items(QStringLiteral("transportSymbol"));
    EXPECT_EQ(symbols[1]->property("size").toDouble(), 21.25);
    EXPECT_EQ(symbols[2]->property("symbol").toString(), QStringLiteral("circle"));
}

TEST(MediaViewTest, NoScrubberWithoutADuration) {
    Vesk vesk = mediaCard(200, 65, true);
    vesk.payload.content.as<MediaContent>()->duration.reset();
    auto view = load(vesk);
    EXPECT_FALSE(view->item(QStringLiteral("mediaScrubber"))->isVisible());
    EXPECT_TRUE(view->item(QStringLiteral("mediaHeroTransport"))->isVisible());
}

}  // namespace media_view_test
}  // namespace nimbril::testing
