#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/render/components/vesk_value.h"
#include "tests/render/card_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace vesk_icon_view_test {

// The icon alone, with the card given as the `card` property of the document.
const QString kIcon = QStringLiteral(R"(
Item {
    id: root
    property vesk card
    property real size: 16
    property bool badge: false
    property bool showsState: false
    property bool continuesRun: false
    property bool reduceMotion: false
    property var tint: undefined
    width: 64; height: 64
    ViewEnvironment.iconContinuesRun: continuesRun
    ViewEnvironment.reduceMotion: reduceMotion
    ViewEnvironment.iconTint: tint
    VeskIcon {
        objectName: "icon"
        vesk: root.card
        size: root.size
        badge: root.badge
        showsState: root.showsState
    }
})");

QVariantMap properties(const CardShape& shape, QVariantMap more = {}) {
    more.insert(QStringLiteral("card"), QVariant::fromValue(VeskValue(cardPointer(shape))));
    return more;
}

std::string pngOf(QColor color, QSize size = {8, 8}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST(VeskIconViewTest, SquaresAndBadgesFollowTheGlyphSize) {
    struct Case {
        const char* what;
        CardShape shape;
        double size;
        bool badge;
        QSizeF icon;
        QRectF badgeRect;  // relative to the icon; empty: no badge
    };
    const Case cases[] = {
        {"plain", {.icon = "bolt"}, 16, false, {22, 22}, {}},
        {"room for a badge", {.icon = "bolt"}, 16, true, {24, 24}, {}},
        {"stale badge", {.icon = "bolt", .stale = true}, 16, true, {24, 24}, {16, 16, 12, 12}},
        {"small stale badge", {.icon = "bolt", .stale = true}, 10, true, {18, 18}, {13, 13, 9, 9}},
        {"sprite", {.icon = "pixel:pip.calm"}, 16, false, {24, 22}, {}},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kIcon, properties(c.shape, {{"size", c.size}, {"badge", c.badge}})))
            << view.errors().toStdString();
        const QRectF icon = view.geometry(QStringLiteral("icon"));
        EXPECT_EQ(icon.size(), c.icon) << c.what;
        QQuickItem* badge = view.item(QStringLiteral("iconBadge"));
        ASSERT_TRUE(badge) << c.what;
        EXPECT_EQ(badge->isVisible(), !c.badgeRect.isEmpty()) << c.what;
        if (!c.badgeRect.isEmpty()) {
            EXPECT_EQ(view.geometry(QStringLiteral("iconBadge")), c.badgeRect.translated(icon.topLeft())) << c.what;
        }
    }
}

TEST(VeskIconViewTest, DrawsWhatTheRulesChoose) {
    struct Case {
        const char* what;
        CardShape shape;
        QVariantMap options;
        const char* shown;  // objectName of the main content; null: nothing (a blank)
        QString symbol;     // for a symbol, the name drawn
    };
    const Case cases[] = {
        {"no icon anywhere", {}, {}, "iconSymbol", QStringLiteral("circle")},
        {"payload icon", {.icon = "checkmark.circle.fill"}, {}, "iconSymbol", QStringLiteral("checkmark.circle")},
        {"sprite", {.icon = "pixel:pip.love"}, {}, "iconSprite", {}},
        {"state mark", {.state = VeskState::Failure, .icon = "bolt"}, {{"showsState", true}}, "iconMark", {}},
        {"blank in a run", {.icon = "bolt"}, {{"continuesRun", true}}, nullptr, {}},
        {"attention in a run",
         {.state = VeskState::Attention, .icon = "bolt"},
         {{"continuesRun", true}},
         "iconSymbol",
         QStringLiteral("bolt")},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kIcon, properties(c.shape, c.options))) << view.errors().toStdString();
        for (const char* name : {"iconSymbol", "iconSprite", "iconMark", "iconArtwork"}) {
            const bool expected = c.shown && QLatin1String(name) == QLatin1String(c.shown);
            EXPECT_EQ(view.item(QString::fromLatin1(name)) != nullptr, expected) << c.what << ": " << name;
        }
        if (!c.symbol.isEmpty()) {
            EXPECT_EQ(view.item(QStringLiteral("iconSymbol"))->property("symbol").toString(), c.symbol) << c.what;
        }
        const bool sprite = c.shown && QLatin1String(c.shown) == QLatin1String("iconSprite");
        EXPECT_EQ(view.geometry(QStringLiteral("icon")).size(), QSizeF(sprite ? 24 : 22, 22)) << c.what;
    }
}

class VeskIconPixelsTest : public ::testing::TestWithParam<int> {};

TEST_P(VeskIconPixelsTest, TheStillAttentionRingIsAWarningStroke) {
    ViewHarness view(GetParam());
    const CardShape attention{.state = VeskState::Attention, .icon = "bolt", .hasAction = true};
    ASSERT_TRUE(view.load(kIcon, properties(attention, {{"reduceMotion", true}}), 24)) << view.errors().toStdString();
    // A 22-point icon: under Reduce Motion the ring stands at 1.7 times its size, a circle of
    // radius 18.7 whose stroke (1.5 × 1.7 points) reaches in to about 16.2.
    const QColor ring = over(toQColor(faded(color(Tone::Warning), 0.8)), Qt::black);
    for (QPointF at : {QPointF(11 + 17.4, 11), QPointF(11 - 17.4, 11), QPointF(11, 11 + 17.4)}) {
        EXPECT_TRUE(colorNear(view.colorAtRoot(at), ring, 24)) << at.x() << "," << at.y();
    }
    // Inside and outside the stroke, the stage shows.
    EXPECT_TRUE(colorNear(view.colorAtRoot({11 + 14, 11}), Qt::black, 8));
    EXPECT_TRUE(colorNear(view.colorAtRoot({11 + 21, 11}), Qt::black, 8));

    // Acknowledged, the ring is gone at once.
    const CardShape seen{.state = VeskState::Attention, .icon = "bolt", .acknowledged = true, .hasAction = true};
    view.root()->setProperty("card", QVariant::fromValue(VeskValue(cardPointer(seen))));
    EXPECT_TRUE(colorNear(view.colorAtRoot({11 + 17.4, 11}), Qt::black, 8));
}

TEST_P(VeskIconPixelsTest, SymbolsTakeTheEnvironmentsTint) {
    ViewHarness view(GetParam());
    // "stop.fill" has no outline: a filled square centred in the icon.
    const CardShape stop{.icon = "stop.fill"};
    ASSERT_TRUE(view.load(kIcon, properties(stop, {{"size", 20}, {"tint", QColor(255, 0, 0)}})))
        << view.errors().toStdString();
    EXPECT_TRUE(colorNear(view.colorAtRoot({13, 13}), QColor(255, 0, 0)));
    view.root()->setProperty("tint", QVariant());
    EXPECT_TRUE(colorNear(view.colorAtRoot({13, 13}), over(toQColor(NotchPalette::secondary), Qt::black)));
}

TEST_P(VeskIconPixelsTest, ArtworkFillsTheIconWithRoundedCorners) {
    auto& services = viewServices();
    services.files.put("/covers/red.png", pngOf(QColor(220, 30, 40), {40, 20}));
    ViewHarness view(GetParam());
    const CardShape song{.icon = "music.note", .artwork = "file:///covers/red.png"};
    ASSERT_TRUE(view.load(kIcon, properties(song))) << view.errors().toStdString();
    ASSERT_TRUE(view.item(QStringLiteral("iconArtwork")));
    // A wide image fills the square, cropped at its sides.
    for (QPointF at : {QPointF(11, 11), QPointF(2, 11), QPointF(20, 11), QPointF(11, 1)}) {
        EXPECT_TRUE(colorNear(view.colorAtRoot(at), QColor(220, 30, 40))) << at.x() << "," << at.y();
    }
    // The corner lies outside the rounded rectangle (radius 0.22 × 22).
    EXPECT_TRUE(colorNear(view.colorAtRoot({0.4, 0.4}), Qt::black, 30));
}

INSTANTIATE_TEST_SUITE_P(Scales, VeskIconPixelsTest, ::testing::Values(1, 2));

TEST(VeskIconViewTest, DownloadedArtworkReplacesTheSymbolWhenItLands) {
    auto& services = viewServices();
    const std::string cover = "https://covers.example.com/blue.png";
    ViewHarness view;
    const CardShape song{.icon = "music.note", .artwork = cover};
    ASSERT_TRUE(view.load(kIcon, properties(song))) << view.errors().toStdString();
    EXPECT_TRUE(view.item(QStringLiteral("iconSymbol")));
    EXPECT_FALSE(view.item(QStringLiteral("iconArtwork")));
    ASSERT_TRUE(services.downloader.answer(cover, pngOf(QColor(20, 40, 230))));
    ViewHarness::wait(10);  // the symbol's item goes at the next turn of the event loop
    ASSERT_TRUE(view.item(QStringLiteral("iconArtwork")));
    EXPECT_FALSE(view.item(QStringLiteral("iconSymbol")));
    EXPECT_TRUE(colorNear(view.colorAtRoot({11, 11}), QColor(20, 40, 230)));
}

}  // namespace vesk_icon_view_test
}  // namespace nimbril::testing
