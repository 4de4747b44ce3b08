#include <QCoreApplication>

#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/render/card_fixtures.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace card_forms_view_test {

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

// The innermost dispatch's view: a layout's own view by its type's name, or the stand-in of
// a view still to be built, by the name it shows.
QQuickItem* shownItem(const ViewHarness& view) {
    const auto loaders = view.items(QStringLiteral("layoutView"));
    return loaders.isEmpty() ? nullptr : loaders.back()->property("item").value<QQuickItem*>();
}

QString shownView(const ViewHarness& view) {
    QQuickItem* item = shownItem(view);
    if (!item) return {};
    if (item->objectName() == QStringLiteral("layoutStandIn")) return item->property("viewName").toString();
    return QString::fromUtf8(item->metaObject()->className()).section(QStringLiteral("_QMLTYPE"), 0, 0);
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
        {"a note expanded", Layout::Note, 1, "NoteExpanded", 1},
        {"a month expanded", Layout::Month, 1, "MonthExpanded", 1},
        {"a glance carries no effect", Layout::Stat, 2, "StatCompactTrailing", 0},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kForms, {{"card", cardOf(c.layout, VeskState::Failure)}, {"form", c.form}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* shown = shownItem(view);
        ASSERT_NE(shown, nullptr) << c.name;
        EXPECT_EQ(shownView(view), c.shownView) << c.name;
        EXPECT_GT(shown->width(), 0) << c.name;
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
    QQuickItem* first = shownItem(view);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownView(view), "ListCard");
    first->setProperty("localState", 7);

    view.root()->setProperty("card", cardOf(Layout::List, VeskState::Success));
    view.grab();
    QQuickItem* updated = shownItem(view);
    EXPECT_EQ(updated, first);
    EXPECT_EQ(updated->property("localState").toInt(), 7);

    view.root()->setProperty("card", cardOf(Layout::Note));
    // The dropped view goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view.grab();
    QQuickItem* changed = shownItem(view);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(shownView(view), "NoteCard");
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

}  // namespace card_forms_view_test
}  // namespace nimbril::testing
