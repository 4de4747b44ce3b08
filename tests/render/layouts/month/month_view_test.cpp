#include <gtest/gtest.h>

#include <memory>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/render/components/vesk_value.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace month_view_test {

const QString kMonth = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property QtObject actions
    property int style: 1
    property var tint: undefined
    width: 440; height: 300
    ViewEnvironment.interactions: root.actions
    ViewEnvironment.iconTint: root.tint
    MonthExpanded { objectName: "month"; vesk: root.card; style: root.style; width: 420 }
})");

MonthEvent event(std::string id) {
    MonthEvent e;
    e.id = id;
    e.title = "Event " + id;
    e.start = 1772355600;
    e.end = e.start + 3600;
    return e;
}

Vesk monthCard(std::string month, std::string today, int firstWeekday = 1) {
    MonthContent content;
    content.month = std::move(month);
    content.today = std::move(today);
    content.selected = content.today;
    content.firstWeekday = firstWeekday;
    Vesk vesk;
    vesk.payload.id = "month";
    vesk.payload.title = "Calendar";
    vesk.payload.content = content;
    vesk.source.id = "webhook";
    return vesk;
}

MonthContent& contentOf(Vesk& vesk) { return *vesk.payload.content.as<MonthContent>(); }

struct MonthViewTest : ::testing::Test {
    RecordingPopUpMenu menu;
    std::vector<std::string> sent;
    NotchViewModel model{{{0, 0, 1920, 1080}, {0, 24}, false}, viewServices().scheduler};
    std::unique_ptr<ViewInteractions> actions;
    std::unique_ptr<ViewHarness> view;

    void SetUp() override {
        VeskInteractions interactions;
        interactions.perform = [this](const Vesk&, const VeskAction& action, const std::optional<std::string>& text) {
            sent.push_back(action.id + "|" + action.label + (text ? "|" + *text : ""));
        };
        actions = std::make_unique<ViewInteractions>(interactions, &model, menu);
    }

    void load(const Vesk& vesk, QVariantMap properties = {}) {
        properties.insert("card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk))));
        properties.insert("actions", QVariant::fromValue<QObject*>(actions.get()));
        open(kMonth, properties);
    }

    void open(const QString& document, const QVariantMap& properties) {
        view.reset();
        view = std::make_unique<ViewHarness>();
        ASSERT_TRUE(view->load(document, properties)) << view->errors().toStdString();
        view->grab();
    }

    // Found among the items that repeaters made too, which geometry() does not reach.
    QRectF placeOf(const QString& name) const {
        const auto found = view->items(name);
        if (found.isEmpty()) return {};
        QQuickItem* item = found.first();
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    QPointF centreOf(const QString& name) const { return placeOf(name).center(); }
};

TEST_F(MonthViewTest, TheGridHasARowPerWeek) {
    struct Case {
        std::string month;
        int firstWeekday;
        int rows;
    };
    const Case cases[] = {{"2026-02-01", 1, 4}, {"2026-02-01", 2, 5}, {"2026-08-01", 1, 6}, {"2026-02", 1, 0}};
    for (const Case& c : cases) {
        load(monthCard(c.month, "2026-02-10", c.firstWeekday));
        EXPECT_EQ(view->items(QStringLiteral("monthWeek")).size(), c.rows) << c.month << " " << c.firstWeekday;
    }
}

TEST_F(MonthViewTest, TodaySitsOnTheTintedCircleEvenInAnotherMonthsRow) {
    const QColor tint(255, 60, 60);
    struct Case {
        QVariant tint;
        QColor circle;
    };
    const Case cases[] = {{QVariant(), toQColor(NotchPalette::accent)}, {QVariant(tint), tint}};
    for (const Case& c : cases) {
        load(monthCard("2026-02-01", "2026-03-01", 2), {{"tint", c.tint}});
        const QRectF cell = placeOf(QStringLiteral("day-2026-03-01"));
        ASSERT_FALSE(cell.isEmpty());
        // Above the number, inside the circle.
        EXPECT_TRUE(colorNear(view->colorAt({cell.center().x(), cell.top() + 3.5}), c.circle, 12));
        const QRectF plain = placeOf(QStringLiteral("day-2026-02-26"));
        EXPECT_TRUE(colorNear(view->colorAt({plain.center().x(), plain.top() + 3.5}), Qt::black, 2));
    }
}

TEST_F(MonthViewTest, PressesSendTheMonthActions) {
    Vesk vesk = monthCard("2026-04-01", "2026-03-11", 2);
    load(vesk);
    view->click(centreOf(QStringLiteral("stepToday")));
    view->click(centreOf(QStringLiteral("stepPrevious")));
    view->click(centreOf(QStringLiteral("stepNext")));
    view->click(centreOf(QStringLiteral("day-2026-03-30")));  // the previous month in the first row
    EXPECT_EQ(sent, (std::vector<std::string>{"month.today|", "month.previous|", "month.next|", "day:2026-03-30|"}));

    sent.clear();
    load(monthCard("2026-03-01", "2026-03-11", 2));
    EXPECT_FALSE(view->items(QStringLiteral("stepToday")).first()->isVisible());
}

TEST_F(MonthViewTest, TheCardCutsTheAgendaAtFourAndTheHeroShowsAll) {
    Vesk vesk = monthCard("2026-03-01", "2026-03-11");
    for (int i = 0; i < 7; ++i) contentOf(vesk).events.push_back(event(std::to_string(i)));
    contentOf(vesk).events[0].join = "https://meet.example/a";

    load(vesk);
    EXPECT_EQ(view->items(QStringLiteral("eventLine")).size(), 7);
    EXPECT_FALSE(view->items(QStringLiteral("moreLink")).first()->isVisible());

    const QString card = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property QtObject actions
    width: 440; height: 300
    ViewEnvironment.interactions: root.actions
    MonthCard { objectName: "month"; vesk: root.card; width: 420 }
})");
    vesk.source.id = "builtin.calendar";
    QVariantMap properties{{"card", QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(vesk)))},
                           {"actions", QVariant::fromValue<QObject*>(actions.get())}};
    open(card, properties);
    EXPECT_EQ(view->items(QStringLiteral("eventLine")).size(), 4);
    QQuickItem* more = view->items(QStringLiteral("moreLink")).first();
    ASSERT_TRUE(more->isVisible());
    EXPECT_EQ(more->property("text").toString(), QStringLiteral("3 more in Calendar"));

    view->click(centreOf(QStringLiteral("moreLink")));
    view->click(centreOf(QStringLiteral("joinButton")));
    view->click(centreOf(QStringLiteral("eventTitle")));
    EXPECT_EQ(sent, (std::vector<std::string>{"calendar|Open Calendar", "event:0|Show in Calendar"}));
    EXPECT_EQ(viewServices().links.opened.back(), "https://meet.example/a");
}

TEST_F(MonthViewTest, ADatesOnlyCardShowsTheNextMonthBesideItsOwn) {
    Vesk vesk = monthCard("2026-03-01", "2026-03-11");
    contentOf(vesk).datesOnly = true;
    load(vesk);
    ASSERT_EQ(view->items(QStringLiteral("followingGrid")).size(), 1);
    EXPECT_EQ(view->items(QStringLiteral("monthTitle")).size(), 2);
    int stepping = 0;
    for (QQuickItem* next : view->items(QStringLiteral("stepNext"))) stepping += next->isVisible() ? 1 : 0;
    EXPECT_EQ(stepping, 1);
    view->click(centreOf(QStringLiteral("day-2026-04-15")));
    EXPECT_EQ(sent, std::vector<std::string>{"day:2026-04-15|"});

    contentOf(vesk).notice = MonthNotice("Calendar access is off", "Allow it in Settings to see your events.");
    load(vesk);
    EXPECT_TRUE(view->items(QStringLiteral("followingGrid")).isEmpty());
    EXPECT_TRUE(view->items(QStringLiteral("noticeDetail")).first()->isVisible());
}

}  // namespace month_view_test
}  // namespace nimbril::testing
