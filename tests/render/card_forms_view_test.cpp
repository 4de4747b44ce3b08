#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/render/card_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace {

const QString kForms = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property int form: CardForms.Card
    width: 300; height: 80
    LayoutDispatch { objectName: "dispatch"; vesk: root.card; form: root.form; width: 280 }
})");

QVariant cardOf(Layout layout, VeskState state = VeskState::Running) {
    Vesk vesk = card({.state = state});
    switch (layout) {
        case Layout::List:
            vesk.payload.content = ListContent{};
            break;
        case Layout::Note:
            vesk.payload.content = NoteContent{};
            break;
        case Layout::Month:
            vesk.payload.content = MonthContent{};
            break;
        case Layout::Checklist:
            vesk.payload.content = ChecklistContent{};
            break;
        default:
            vesk.payload.content = StatContent{};
            break;
    }
    return QVariant::fromValue(VeskValue(std::make_shared<const Vesk>(std::move(vesk))));
}

// The effects wrapped around the layout's view, outermost first.
int effectsAround(const ViewHarness& view) {
    int count = 0;
    for (QQuickItem* loader : view.items(QStringLiteral("stateEffect")))
        if (loader->property("item").value<QQuickItem*>()) ++count;
    return count;
}

TEST(CardFormsViewTest, EachFormDrawsItsLayoutsViewWithItsStateEffect) {
    struct Case {
        const char* name;
        Layout layout;
        int form;
        QString shownView;
        int effects;  // for a failed card
    };
    const Case cases[] = {
        {"a stat card is its expanded row, the effect nested twice", Layout::Stat, 0, "StatExpanded", 2},
        {"a list card has a view of its own", Layout::List, 0, "ListCard", 1},
        {"a month expanded", Layout::Month, 1, "MonthExpanded", 1},
        {"a glance carries no effect", Layout::Stat, 2, "StatCompactTrailing", 0},
        {"a checklist glance", Layout::Checklist, 2, "ChecklistCompactTrailing", 0},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kForms, {{"card", cardOf(c.layout, VeskState::Failure)}, {"form", c.form}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* standIn = view.item(QStringLiteral("layoutStandIn"));
        ASSERT_NE(standIn, nullptr) << c.name;
        EXPECT_EQ(standIn->property("viewName").toString(), c.shownView) << c.name;
        EXPECT_GT(standIn->width(), 0) << c.name;
        EXPECT_EQ(effectsAround(view), c.effects) << c.name;
    }
}

TEST(CardFormsViewTest, ACalmCardHasNoEffect) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kForms, {{"card", cardOf(Layout::List)}})) << view.errors().toStdString();
    EXPECT_EQ(effectsAround(view), 0);
}

TEST(CardFormsViewTest, AChangeOfLayoutStartsTheViewAfreshAndAnUpdateKeepsIt) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kForms, {{"card", cardOf(Layout::List)}})) << view.errors().toStdString();
    QQuickItem* first = view.item(QStringLiteral("layoutStandIn"));
    ASSERT_NE(first, nullptr);
    first->setProperty("localState", 7);

    view.root()->setProperty("card", cardOf(Layout::List, VeskState::Success));
    view.grab();
    QQuickItem* updated = view.item(QStringLiteral("layoutStandIn"));
    EXPECT_EQ(updated, first);
    EXPECT_EQ(updated->property("localState").toInt(), 7);

    view.root()->setProperty("card", cardOf(Layout::Note));
    // The dropped view goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("layoutStandIn")), nullptr);
    QQuickItem* changed = view.item(QStringLiteral("noteCard"));
    ASSERT_NE(changed, nullptr);
    EXPECT_FALSE(changed->property("localState").isValid());
}

TEST(CardFormsViewTest, TheHeroNamesItselfWhenTheTitlePassesTheBand) {
    ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    property bool shortTitle: CardForms.heroNamesItself("Deploy")
    property bool longTitle: CardForms.heroNamesItself("Nightly integration build of the monorepo")
})"))) << view.errors().toStdString();
    EXPECT_FALSE(view.root()->property("shortTitle").toBool());
    EXPECT_TRUE(view.root()->property("longTitle").toBool());
}

}  // namespace
}  // namespace nimbril::testing
