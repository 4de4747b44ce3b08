// A tile's value line as drawn: a meter's first gauge as a whole percent (also for a dimmed
// meter with several gauges), a progress card's stages as a strip of the first six with the
// rest counted, a stat's trend arrow pointing the way its value moved, and the media tile's
// artwork, with the note symbol while there is no cover.
#include <QQuickItem>

#include <gtest/gtest.h>

#include "tests/render/payload_card.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace tile_value_view_test {

const QString kTile = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    width: 200; height: 100
    ViewEnvironment.isStaticRender: true
    VeskTile { objectName: "tile"; width: 170; vesk: root.card }
})");

// The first item of that name that is shown.
QQuickItem* shown(const ViewHarness& view, const QString& name) {
    for (QQuickItem* item : view.items(name))
        if (item->isVisible()) return item;
    return nullptr;
}

TEST(TileValueViewTest, AMeterShowsItsFirstGaugeAsAWholePercent) {
    struct Case {
        const char* name;
        std::string meters;
        std::string state;
        bool stale;
        QString value;
    };
    const Case cases[] = {
        {"one gauge", R"([{"label": "Spend", "fraction": 0.42}])", "running", false, "42%"},
        {"no decimals", R"([{"label": "Spend", "fraction": 0.4267}])", "running", false, "43%"},
        {"no gauge", R"([])", "running", false, "0%"},
        {"two gauges, stale", R"([{"label": "A", "fraction": 0.1}, {"label": "B", "fraction": 0.9}])", "running", true,
         "10%"},
        {"two gauges, offline", R"([{"label": "A", "fraction": 0.25}, {"label": "B", "fraction": 0.9}])", "offline",
         false, "25%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant card =
            payloadCard(R"("layout": "meter", "data": {"meters": )" + c.meters + "}", c.state, c.stale);
        ASSERT_TRUE(card.isValid());
        ViewHarness view;
        ASSERT_TRUE(view.load(kTile, {{"card", card}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* value = shown(view, QStringLiteral("tileMeterValue"));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->property("text").toString(), c.value);
        EXPECT_GT(value->height(), 0);
        EXPECT_EQ(shown(view, QStringLiteral("meterTileBody")), nullptr) << "the value line, not the gauges";
    }
}

TEST(TileValueViewTest, AProgressCardWithStagesShowsTheFirstSixInAStrip) {
    struct Case {
        int stages;
        int glyphs;
        int hidden;
    };
    const Case cases[] = {{2, 2, 0}, {6, 6, 0}, {8, 6, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        std::string stages;
        for (int i = 0; i < c.stages; ++i)
            stages += std::string(i ? ", " : "") + R"({"name": "s)" + std::to_string(i) + R"(", "state": ")" +
                      (i == 0   ? "success"
                       : i == 1 ? "running"
                                : "idle") +
                      R"("})";
        const QVariant card = payloadCard(R"("layout": "progress", "data": {"stages": [)" + stages + "]}");
        ASSERT_TRUE(card.isValid());
        ViewHarness view;
        ASSERT_TRUE(view.load(kTile, {{"card", card}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* strip = shown(view, QStringLiteral("tileStrip"));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->property("glyph").toDouble(), 12);
        EXPECT_EQ(strip->property("link").toDouble(), 8);
        EXPECT_EQ(strip->property("hidden").toInt(), c.hidden);
        EXPECT_EQ(view.items(QStringLiteral("stripGlyph")).size(), c.glyphs);
        for (QQuickItem* glyph : view.items(QStringLiteral("stripGlyph"))) EXPECT_EQ(glyph->width(), 12);
        QQuickItem* more = view.item(QStringLiteral("stripHidden"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->isVisible(), c.hidden > 0);
        // The strip sits in the value area, under the header.
        EXPECT_GT(view.geometry(QStringLiteral("tileStrip")).top(),
                  view.geometry(QStringLiteral("tileHeader")).bottom());
    }
}

TEST(TileValueViewTest, AStatsArrowFollowsTheSignOfItsChange) {
    enum { Up, Down, Flat, None };
    struct Case {
        const char* name;
        std::string data;
        bool stale;
        int arrow;
    };
    const Case cases[] = {
        {"above its reference", R"({"value": 120, "reference": 100})", false, Up},
        {"above, where down is good", R"({"value": 120, "reference": 100, "upIsGood": false})", false, Up},
        {"below its reference", R"({"value": 80, "reference": 100})", false, Down},
        {"at its reference", R"({"value": 100, "reference": 100})", false, Flat},
        {"without a reference", R"({"value": 100})", false, None},
        {"stale", R"({"value": 120, "reference": 100})", true, None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant card = payloadCard(R"("layout": "stat", "data": )" + c.data, "running", c.stale);
        ASSERT_TRUE(card.isValid());
        ViewHarness view;
        ASSERT_TRUE(view.load(kTile, {{"card", card}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* value = shown(view, QStringLiteral("tileStatValue"));
        ASSERT_NE(value, nullptr);
        QQuickItem* arrow = shown(view, QStringLiteral("tileTrend"));
        ASSERT_EQ(arrow != nullptr, c.arrow != None);
        if (!arrow) continue;
        EXPECT_EQ(arrow->property("trend").toInt(), c.arrow);
        EXPECT_EQ(arrow->property("size").toDouble(), 12);
        const QRectF number = view.geometry(QStringLiteral("tileStatValue"));
        const QRectF drawn = view.geometry(QStringLiteral("tileTrend"));
        EXPECT_DOUBLE_EQ(drawn.left(), number.right() + 4) << "4 points after the value";
        EXPECT_LT(drawn.bottom(), number.bottom()) << "standing on the value's baseline, above its descent";
    }
}

TEST(TileValueViewTest, AMediaTileWithoutACoverShowsTheNoteIn46Points) {
    const QVariant card = payloadCard(R"("layout": "media", "data": {"title": "Song", "artist": "Band", "isPlaying": false})");
    ASSERT_TRUE(card.isValid());
    ViewHarness view(2);
    ASSERT_TRUE(view.load(kTile, {{"card", card}})) << view.errors().toStdString();
    view.grab();
    const QRectF art = view.geometry(QStringLiteral("tileArtwork"));
    EXPECT_EQ(art.size(), QSizeF(46, 46));
    QQuickItem* placeholder = shown(view, QStringLiteral("artworkPlaceholder"));
    ASSERT_NE(placeholder, nullptr);
    bool note = false;
    for (QQuickItem* child : placeholder->childItems())
        note = note || child->property("symbol").toString() == "music.note";
    EXPECT_TRUE(note);
    // Drawn, not a gap: the fill's white at 7% inside the corner, the black of the notch beside it.
    const QColor fill = over(QColor::fromRgbF(1, 1, 1, 0.07), Qt::black);
    EXPECT_TRUE(colorNear(view.colorAt({art.left() + 10, art.top() + 23}), fill, 3));
    EXPECT_TRUE(colorNear(view.colorAt({art.left() - 3, art.top() + 23}), Qt::black, 3));
    // The title stands after the artwork.
    EXPECT_GE(view.geometry(QStringLiteral("tileMediaTitle")).left(), art.right() + 8 - 0.5);
}

}  // namespace tile_value_view_test
}  // namespace nimbril::testing
