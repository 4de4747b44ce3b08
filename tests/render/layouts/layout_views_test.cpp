// The list, stat and score views as drawn: a list hero's rows, their spacing, its more row and
// its links; an attention row's second bar; a stat hero's trend colour; the variants of a
// score glance at widths measured from the font.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "app/design/qt_colors.h"
#include "app/design/tone.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/list/list_item_value.h"
#include "tests/render/layouts/layout_cards.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace layout_views_test {

using S = VeskState;

const QString kView = QStringLiteral(R"(
Item {
    id: root
    required property QtObject interactions
    required property vesk card
    property string view: "expanded"
    property int style: 1
    property real viewWidth: 360
    property font compact: Typography.compactValue
    width: 380; height: 420
    ViewEnvironment.interactions: interactions
    ViewEnvironment.isStaticRender: true
    // Through the dispatch, as the panel and the ears draw cards.
    Loader {
        objectName: "host"
        sourceComponent: root.view === "glance" ? glance : expanded
    }
    Component {
        id: expanded
        ExpandedVesk {
            width: root.viewWidth
            vesk: root.card
            style: root.style
        }
    }
    Component {
        id: glance
        CompactTrailing {
            width: root.viewWidth
            vesk: root.card
        }
    }
})");

// The first item of that name in the item tree, where rows a Repeater made stand too.
QQuickItem* found(const ViewHarness& view, const QString& name) {
    const auto all = view.items(name);
    return all.isEmpty() ? nullptr : all.front();
}

class LayoutViewsTest : public ::testing::Test {
protected:
    LayoutViewsTest() {
        VeskInteractions bundle;
        bundle.openURL = [this](const std::string& url) { opened.push_back(url); };
        interactions.setInteractions(bundle);
    }

    bool load(ViewHarness& view, const Vesk& vesk, const QString& form, int style = 1, double width = 360) {
        return view.load(kView, {{"interactions", QVariant::fromValue<QObject*>(&interactions)},
                                 {"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk)))},
                                 {"view", form},
                                 {"style", style},
                                 {"viewWidth", width}});
    }

    static QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }

    RecordingPopUpMenu menu;
    ViewInteractions interactions{{}, nullptr, menu};
    std::vector<std::string> opened;
};

TEST_F(LayoutViewsTest, AListHeroDrawsEveryItemAndCountsTheRestInItsMoreRow) {
    struct Case {
        const char* name;
        bool usable;
        std::optional<std::int64_t> total;
        double gap;
        QString more;  // empty: no more row
    };
    const Case cases[] = {
        {"compact rows of twelve", false, 12, 8, QStringLiteral("+7 more")},
        {"roomy rows of twelve", true, 12, 0, QStringLiteral("+7 more")},
        {"a total below the items", false, 3, 8, QString()},
    };
    for (const Case& c : cases) {
        ListContent list = listOf({S::Idle, S::Idle, S::Failure, S::Success, S::Running}, c.total);
        if (c.usable) list.items[4].url = "https://example.com/5";
        Vesk vesk = layoutCard(list, S::Running, "Deploys");
        vesk.payload.url = "https://example.com";
        ViewHarness view;
        ASSERT_TRUE(load(view, vesk, "expanded")) << view.errors().toStdString();
        view.grab();
        const auto rows = view.items(QStringLiteral("listItemRow"));
        ASSERT_EQ(rows.size(), 5) << c.name;
        // The failing third item leads.
        EXPECT_EQ(rows[0]->property("item").value<ListItemValue>().id(), "3") << c.name;
        for (int i = 1; i < rows.size(); ++i) {
            const QRectF above = rows[i - 1]->mapRectToScene(rows[i - 1]->boundingRect());
            const QRectF below = rows[i]->mapRectToScene(rows[i]->boundingRect());
            EXPECT_DOUBLE_EQ(below.top() - above.bottom(), c.gap) << c.name << " row " << i;
            if (c.usable) {
                EXPECT_GE(above.height(), 34) << c.name;
            }
        }
        QQuickItem* more = view.item(QStringLiteral("listMore"));
        ASSERT_TRUE(more);
        EXPECT_EQ(more->isVisible(), !c.more.isEmpty()) << c.name;
        if (!c.more.isEmpty()) {
            EXPECT_EQ(view.item(QStringLiteral("listMoreText"))->property("text").toString(), c.more) << c.name;
            // 6 points under the last row, 4 of them its own top padding.
            const QRectF last = rows.back()->mapRectToScene(rows.back()->boundingRect());
            EXPECT_DOUBLE_EQ(more->mapRectToScene(more->boundingRect()).top() - last.bottom(), 6) << c.name;
        }
    }
}

// The accessibility element whose object is `object`, found from the window down as assistive
// technology walks the tree; null when the walk does not reach it.
QAccessibleInterface* reached(QAccessibleInterface* from, QObject* object, int depth = 0) {
    if (!from || depth > 40) return nullptr;
    if (from->object() == object) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QAccessibleInterface* found = reached(from->child(i), object, depth + 1)) return found;
    return nullptr;
}

TEST_F(LayoutViewsTest, TheListRowAndHeroOfferOneAccessibleActionPerLinkedItem) {
    ListContent list = listOf({S::Idle, S::Idle, S::Failure});
    list.items[0].url = "https://example.com/1";
    list.items[2].url = "https://example.com/3";
    for (int style : {0, 1}) {
        SCOPED_TRACE(style == 0 ? "row" : "hero");
        opened.clear();
        ViewHarness view;
        ASSERT_TRUE(load(view, layoutCard(list, S::Running, "Deploys"), "expanded", style))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* group = view.item(QStringLiteral("listExpanded"));
        ASSERT_TRUE(group);
        QAccessibleInterface* spoken = reached(QAccessible::queryAccessibleInterface(&view.window()), group);
        ASSERT_TRUE(spoken) << "the list is one element of the window's tree";
        EXPECT_EQ(spoken->text(QAccessible::Name), "Deploys, 3 items, 1 failed, running");
        EXPECT_EQ(spoken->childCount(), 0) << "its rows are not read one by one";
        QAccessibleActionInterface* actions = spoken->actionInterface();
        ASSERT_TRUE(actions);
        // The failing item is shown first; the second item has no link.
        EXPECT_EQ(actions->actionNames(), QStringList({"Item 3", "Item 1"}));
        actions->doAction(QStringLiteral("Item 1"));
        EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/1"});
        actions->doAction(QStringLiteral("Item 2"));
        EXPECT_EQ(opened.size(), 1u) << "an item without a link offers nothing";
    }
}

TEST_F(LayoutViewsTest, AnEmptyListSaysSoInItsHero) {
    ViewHarness view;
    ASSERT_TRUE(load(view, layoutCard(ListContent{}), "expanded")) << view.errors().toStdString();
    QQuickItem* empty = view.item(QStringLiteral("listEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), "No items yet");
    EXPECT_TRUE(view.items(QStringLiteral("listItemRow")).isEmpty());
    EXPECT_FALSE(view.item(QStringLiteral("listMore"))->isVisible());
}

TEST_F(LayoutViewsTest, ClickingAnItemOpensItsLinkOnceAndAnItemWithoutOneDoesNothing) {
    ListContent list = listOf({S::Idle, S::Idle});
    list.items[0].url = "https://example.com/first";
    ViewHarness view;
    ASSERT_TRUE(load(view, layoutCard(list), "expanded")) << view.errors().toStdString();
    view.grab();
    const auto rows = view.items(QStringLiteral("listItemRow"));
    ASSERT_EQ(rows.size(), 2);
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(rows[1]));
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(&view.window(), Qt::LeftButton, {}, centre(rows[0]));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/first"});
}

TEST_F(LayoutViewsTest, APressedItemButtonHidesTheValueAndShowsOnlyThatButton) {
    ListContent list = listOf({S::Running});
    list.items[0].value = TypedValue::number(42);
    list.items[0].actions = {button("retry", "1"), button("skip", "1")};
    Vesk vesk = layoutCard(list);
    for (const bool pressed : {false, true}) {
        if (pressed) vesk.pressed.insert("skip@1");
        ViewHarness view;
        ASSERT_TRUE(load(view, vesk, "expanded")) << view.errors().toStdString();
        view.grab();
        QQuickItem* value = found(view, QStringLiteral("itemValue"));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->isVisible(), !pressed);
        EXPECT_EQ(view.items(QStringLiteral("barButton")).size(), pressed ? 1 : 0);
    }
}

TEST_F(LayoutViewsTest, AnAttentionRowPutsTheCardsButtonsUnderItIndented32Points) {
    ListContent list = listOf({S::Failure});
    Vesk vesk = layoutCard(list, S::Attention, "Deploys");
    vesk.payload.actions = {button("approve"), button("deny")};
    ViewHarness view;
    ASSERT_TRUE(load(view, vesk, "expanded", 0)) << view.errors().toStdString();
    view.grab();
    const QRectF row = view.geometry(QStringLiteral("expandedRow"));
    const QRectF bar = view.geometry(QStringLiteral("attentionBar"));
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_DOUBLE_EQ(bar.left() - row.left(), 32);
    EXPECT_DOUBLE_EQ(bar.top() - row.bottom(), 4);
    // The glance keeps the trailing place.
    EXPECT_TRUE(view.item(QStringLiteral("trailingValue")));
    EXPECT_FALSE(view.item(QStringLiteral("trailingButtons")));
}

TEST_F(LayoutViewsTest, AStatHerosSparklineEndsInTheChangeColour) {
    struct Case {
        const char* name;
        std::optional<bool> upIsGood;
        VeskState state;
        QColor expected;  // invalid: a grey without hue
    };
    const Case cases[] = {
        {"a rise is good", std::nullopt, S::Running, toQColor(color(Tone::Positive))},
        {"a rise is bad", false, S::Running, toQColor(color(Tone::Critical))},
        {"stale", std::nullopt, S::Stale, QColor()},
    };
    for (const Case& c : cases) {
        StatContent stat;
        stat.value = TypedValue::number(120);
        stat.reference = TypedValue::number(100);
        stat.series = std::vector<double>{100, 110, 120};
        stat.upIsGood = c.upIsGood;
        ViewHarness view(2);
        ASSERT_TRUE(load(view, layoutCard(stat, c.state, "Latency"), "expanded")) << view.errors().toStdString();
        const QRectF sparkline = view.geometry(QStringLiteral("statSparkline"));
        ASSERT_EQ(sparkline.size(), QSizeF(132, 44)) << c.name;
        // The dot on the last, highest value: at the right edge, 2.5 points under the top.
        const QColor dot = view.colorAt(sparkline.topRight() + QPointF(-0.25, 2.5));
        if (c.expected.isValid()) {
            EXPECT_TRUE(colorNear(dot, over(c.expected, Qt::black), 16)) << c.name;
        } else {
            EXPECT_GT(dot.red(), 40) << c.name;
            EXPECT_LE(std::abs(dot.red() - dot.green()) + std::abs(dot.green() - dot.blue()), 6) << c.name;
        }
        EXPECT_EQ(view.item(QStringLiteral("statChange"))->isVisible(), c.state != S::Stale) << c.name;
        EXPECT_EQ(view.item(QStringLiteral("statUpdated"))->isVisible(), c.state == S::Stale) << c.name;
    }
}

TEST_F(LayoutViewsTest, TheValueDashHidesTheHerosValueLine) {
    StatContent stat;
    stat.value = TypedValue::text("\xE2\x80\x94");
    ViewHarness view;
    ASSERT_TRUE(load(view, layoutCard(stat), "expanded")) << view.errors().toStdString();
    EXPECT_FALSE(view.item(QStringLiteral("statValueLine"))->isVisible());
}

TEST_F(LayoutViewsTest, AScoreGlanceDropsTheCodesThenTheTimeThenShrinksTo72Percent) {
    ScoreContent score{{side("Home", "98", std::nullopt, "HOM"), side("Away", "101", std::nullopt, "AWY")},
                       std::nullopt,
                       "2:31",
                       std::nullopt};
    const Vesk vesk = layoutCard(score, S::Running, "Final");
    ViewHarness measure;
    ASSERT_TRUE(load(measure, vesk, "glance")) << measure.errors().toStdString();
    const QFontMetricsF metrics(measure.root()->property("compact").value<QFont>());
    const auto widthOf = [&](std::initializer_list<const char*> texts) {
        double width = 2 * (double(texts.size()) - 1);
        for (const char* text : texts) width += metrics.horizontalAdvance(QString::fromUtf8(text));
        return width;
    };
    const double full = widthOf({"HOM", "98", "\xE2\x80\x93", "101", "AWY", "\xC2\xB7", "2:31"});
    const double timed = widthOf({"98", "\xE2\x80\x93", "101", "\xC2\xB7", "2:31"});
    const double bare = widthOf({"98", "\xE2\x80\x93", "101"});
    struct Case {
        double width;
        int chosen;
        double scale;
    };
    const Case cases[] = {
        {full + 1, 0, 1},     {(full + timed) / 2, 1, 1}, {(timed + bare) / 2, 2, 1},
        {bare * 0.8, 2, 0.8}, {bare * 0.5, 2, 0.72},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(load(view, vesk, "glance", 0, c.width)) << view.errors().toStdString();
        view.grab();
        QQuickItem* variants = view.item(QStringLiteral("scoreVariants"));
        ASSERT_TRUE(variants);
        EXPECT_EQ(variants->property("chosen").toInt(), c.chosen) << c.width;
        EXPECT_NEAR(view.item(QStringLiteral("scoreBare"))->scale(), c.scale, 0.02) << c.width;
    }
}

}  // namespace layout_views_test
}  // namespace nimbril::testing
