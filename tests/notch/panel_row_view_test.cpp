#include <gtest/gtest.h>

#include <QTest>

#include "app/notch/notch_view_model.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/components/vesk_value.h"
#include "tests/render/card_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace panel_row_view_test {

const QString kUnit = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property QtObject actions
    property bool tile: false
    property bool cardForm: false
    property var override: []
    width: 300; height: 120
    ViewEnvironment.interactions: root.actions
    ViewEnvironment.rowHoverOverride: root.override
    PanelRow {
        objectName: "unit"
        width: 300
        vesk: root.card
        isTile: root.tile
        isCard: root.cardForm
        content: Rectangle {
            objectName: "content"
            implicitHeight: 30
            color: "transparent"
            readonly property bool resting: ViewEnvironment.rowIsHovering
            readonly property bool quiet: ViewEnvironment.rowQuietsPrimary
        }
    }
})");

struct PanelRowViewTest : ::testing::Test {
    RecordingPopUpMenu menu;
    std::vector<std::string> reported;
    NotchViewModel model{{{0, 0, 1920, 1080}, {0, 24}, false}, viewServices().scheduler};
    std::unique_ptr<ViewInteractions> actions;
    ViewHarness view;

    void SetUp() override {
        VeskInteractions interactions;
        interactions.open = [this](const Vesk& vesk) { reported.push_back("open " + vesk.id()); };
        interactions.dismiss = [this](const Vesk& vesk) { reported.push_back("dismiss " + vesk.id()); };
        actions = std::make_unique<ViewInteractions>(interactions, &model, menu);
    }

    void load(const Vesk& vesk, QVariantMap properties = {}) {
        properties.insert("card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk))));
        properties.insert("actions", QVariant::fromValue<QObject*>(actions.get()));
        ASSERT_TRUE(view.load(kUnit, properties)) << view.errors().toStdString();
        view.grab();
    }

    bool resting() const { return view.item(QStringLiteral("content"))->property("resting").toBool(); }
    QPointF inside() const { return view.geometry(QStringLiteral("unit")).topLeft() + QPointF(4, 10); }
    QPointF outside() const { return view.geometry(QStringLiteral("unit")).bottomRight() + QPointF(0, 8); }
    QColor fill() { return view.colorAt(inside()); }
};

const QColor kHoverFill = over(QColor(255, 255, 255, 18), Qt::black);

TEST_F(PanelRowViewTest, TheFillShowsAtOnceAndTheRestAfterAQuarterSecond) {
    load(card({}));
    EXPECT_TRUE(colorNear(fill(), Qt::black, 2));
    view.hover(inside());
    ViewHarness::wait(200);  // the fill's own fade
    EXPECT_TRUE(colorNear(fill(), kHoverFill, 3));
    EXPECT_FALSE(resting());
    EXPECT_TRUE(view.item(QStringLiteral("content"))->property("quiet").toBool());
    viewServices().scheduler.advance(0.24);
    EXPECT_FALSE(resting());
    viewServices().scheduler.advance(0.01);
    EXPECT_TRUE(resting());
    EXPECT_FALSE(view.item(QStringLiteral("content"))->property("quiet").toBool());
    view.hover(outside());
    EXPECT_FALSE(resting());
}

TEST_F(PanelRowViewTest, AQuickCrossingNeverRests) {
    load(card({}));
    view.hover(inside());
    viewServices().scheduler.advance(0.2);
    view.hover(outside());
    viewServices().scheduler.advance(1);
    EXPECT_FALSE(resting());
}

TEST_F(PanelRowViewTest, ATileIsPaddedFourPointsARowSix) {
    for (bool tile : {true, false}) {
        ViewHarness fresh;
        QVariantMap properties{{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(card({}))))},
                               {"actions", QVariant::fromValue<QObject*>(actions.get())},
                               {"tile", tile}};
        ASSERT_TRUE(fresh.load(kUnit, properties)) << fresh.errors().toStdString();
        const QRectF unit = fresh.geometry(QStringLiteral("unit"));
        const QRectF content = fresh.geometry(QStringLiteral("content"));
        const double padding = tile ? 4 : 6;
        EXPECT_EQ(content.top() - unit.top(), padding);
        EXPECT_EQ(unit.bottom() - content.bottom(), padding);
        EXPECT_EQ(content.left() - unit.left(), 8);
        EXPECT_EQ(unit.right() - content.right(), 8);
    }
}

TEST_F(PanelRowViewTest, ACardFormShowsNoFillButItsSelectionOutline) {
    load(card({}), {{"cardForm", true}});
    view.hover(inside());
    ViewHarness::wait(200);
    EXPECT_TRUE(colorNear(fill(), Qt::black, 2));
    EXPECT_EQ(view.item(QStringLiteral("rowOutline"))->opacity(), 0);
    model.setSelectedVeskID(QStringLiteral("webhook/card"));
    ViewHarness::wait(200);
    EXPECT_EQ(view.item(QStringLiteral("rowOutline"))->opacity(), 1);
    // The outline's 1-point line runs along the unit's edge, halfway up.
    const QRectF unit = view.geometry(QStringLiteral("unit"));
    const QColor line = view.colorAt(QPointF(unit.left() + 0.5, unit.center().y()));
    EXPECT_TRUE(colorNear(line, over(QColor::fromRgbF(1, 1, 1, 0.94 * 0.45), Qt::black), 12));
}

TEST_F(PanelRowViewTest, ASelectedUnitIsHighlightedAndRestedWithoutThePointer) {
    load(card({}));
    model.setSelectedVeskID(QStringLiteral("webhook/card"));
    ViewHarness::wait(200);
    EXPECT_TRUE(colorNear(fill(), kHoverFill, 3));
    EXPECT_TRUE(resting());
}

TEST_F(PanelRowViewTest, ACardInTheHoverOverrideIsDrawnHoveredAndRested) {
    load(card({}), {{"override", QStringList{QStringLiteral("webhook/card")}}});
    ViewHarness::wait(200);
    EXPECT_TRUE(colorNear(fill(), kHoverFill, 3));
    EXPECT_TRUE(resting());
}

TEST_F(PanelRowViewTest, AClickOpensTheLinkOfARowAndTheDetailOfATile) {
    Vesk linked = card({});
    linked.payload.url = "https://example.com/build";
    load(linked);
    view.click(inside());
    EXPECT_EQ(reported, std::vector<std::string>{"open webhook/card"});
    EXPECT_TRUE(model.openVeskID().isEmpty());

    ViewHarness tileView;
    QVariantMap properties{{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(linked)))},
                           {"actions", QVariant::fromValue<QObject*>(actions.get())},
                           {"tile", true}};
    ASSERT_TRUE(tileView.load(kUnit, properties)) << tileView.errors().toStdString();
    tileView.click(tileView.geometry(QStringLiteral("unit")).center());
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(model.openVeskID(), QStringLiteral("webhook/card"));
}

TEST_F(PanelRowViewTest, ASecondaryClickShowsTheRowMenuAndCarriesOutTheChoice) {
    load(card({}));
    menu.answer = MenuChoice{0};
    QTest::mouseClick(&view.window(), Qt::RightButton, {}, inside().toPoint());
    ASSERT_EQ(menu.shown.size(), 1u);
    EXPECT_EQ(menu.shown[0].front().title, "Dismiss");
    EXPECT_EQ(reported, std::vector<std::string>{"dismiss webhook/card"});
}

TEST_F(PanelRowViewTest, HoldingAltShowsTheFactsAndTheSourceLine) {
    Vesk vesk = card({});
    vesk.payload.facts = {{"Branch", TypedValue::text("main")}, {"Tests", TypedValue::text("212")}};
    vesk.receivedAt = viewServices().clock.now() - 120;
    load(vesk);
    const double rowHeight = view.geometry(QStringLiteral("unit")).height();
    EXPECT_EQ(view.item(QStringLiteral("rowFacts")), nullptr);
    model.setOptionHeld(true);
    ViewHarness::wait(50);
    ASSERT_NE(view.item(QStringLiteral("rowFacts")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("rowFacts"))->property("count").toInt(), 2);
    QQuickItem* line = view.item(QStringLiteral("rowSourceLine"));
    ASSERT_NE(line, nullptr);
    QStringList texts;
    for (QQuickItem* child : line->childItems()) texts.append(child->property("text").toString());
    EXPECT_EQ(texts, (QStringList{"Webhook", QString(QChar(0x00b7)), "Updated 2m ago"}));
    EXPECT_GT(view.geometry(QStringLiteral("unit")).height(), rowHeight);
    model.setOptionHeld(false);
    ViewHarness::wait(50);
    EXPECT_EQ(view.geometry(QStringLiteral("unit")).height(), rowHeight);
}

const QString kPanelLine = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property QtObject actions
    width: 340; height: 80
    ViewEnvironment.interactions: root.actions
    ViewEnvironment.rowHoverOverride: ["webhook/card"]
    PanelRow {
        objectName: "unit"
        width: 340
        vesk: root.card
        content: RowAnatomy {
            vesk: root.card
            iconSize: 16
            content: RowTitleDetail {
                title: "Deploy web"
                secondary: "2 of 5"
                detail: "Waiting for review"
            }
            trailing: Text { objectName: "glance"; text: "42%"; font: Typography.rowValue; color: NotchPalette.primary }
        }
    }
})");

TEST_F(PanelRowViewTest, APanelLineIsPaddedEightPointsWithItsGlanceAtTheTrailingEdge) {
    ViewHarness line(2);
    QVariantMap properties{{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(card({}))))},
                           {"actions", QVariant::fromValue<QObject*>(actions.get())}};
    ASSERT_TRUE(line.load(kPanelLine, properties)) << line.errors().toStdString();
    line.grab();
    const QRectF unit = line.geometry(QStringLiteral("unit"));
    const QRectF icon = line.geometry(QStringLiteral("rowIcon"));
    const QRectF glance = line.geometry(QStringLiteral("rowTrailing"));
    EXPECT_EQ(icon.left(), unit.left() + 8);
    EXPECT_EQ(line.geometry(QStringLiteral("rowText")).left(), icon.right() + 8);
    EXPECT_EQ(glance.right(), unit.right() - 8);
    // The hover fill (the card is drawn hovered) with rounded corners: the corner pixel stays black.
    EXPECT_TRUE(colorNear(line.colorAt(unit.topLeft() + QPointF(0.25, 0.25)), Qt::black, 4));
    EXPECT_TRUE(colorNear(line.colorAt(QPointF(unit.left() + 4, unit.center().y())), kHoverFill, 3));
    // The title is drawn in the primary white somewhere along its line.
    const QRectF title = line.geometry(QStringLiteral("rowTitle"));
    const QImage image = line.grab();
    int bright = 0;
    for (int x = int(title.left() * 2); x < int(title.right() * 2); ++x)
        if (image.pixelColor(x, int(title.center().y() * 2)).lightness() > 200) ++bright;
    EXPECT_GT(bright, 0);
}

const QString kScrolledRows = QStringLiteral(R"(
Item {
    id: root
    property QtObject actions
    property var cards: []
    width: 300; height: 200
    ViewEnvironment.interactions: root.actions
    ClippedScroll {
        objectName: "list"
        width: 300
        maxHeight: 100
        Column {
            width: 300
            Repeater {
                model: root.cards
                PanelRow {
                    required property var modelData
                    width: 300
                    vesk: modelData
                    content: Item { implicitHeight: 28 }
                }
            }
        }
    }
})");

TEST_F(PanelRowViewTest, ASelectedRowIsKeptInViewOfTheScrollAroundIt) {
    QVariantList cards;
    for (int i = 0; i < 8; ++i) {
        Vesk vesk = card({});
        vesk.payload.id = "webhook/card" + std::to_string(i);
        cards.append(QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk))));
    }
    ViewHarness list;
    ASSERT_TRUE(list.load(kScrolledRows, {{"actions", QVariant::fromValue<QObject*>(actions.get())}, {"cards", cards}}))
        << list.errors().toStdString();
    list.grab();
    // Rows are 40 high (28 and 6 above and below): the sixth spans 200 to 240.
    model.setSelectedVeskID(QStringLiteral("webhook/card5"));
    ViewHarness::wait(600);
    EXPECT_NEAR(list.item(QStringLiteral("list"))->property("offset").toDouble(), 240 + 6 - 100, 0.01);
}

}  // namespace panel_row_view_test
}  // namespace nimbril::testing
