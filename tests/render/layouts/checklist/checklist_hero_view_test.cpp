// The opened checklist as drawn and edited: row heights, the struck-through done rows, the
// footer and "Clear Done", renaming in place, and a list that is not editable.
#include <map>

#include "tests/render/layouts/checklist/checklist_view_fixture.h"

namespace nimbril::testing {
namespace checklist_hero_view_test {

const QString kHero = QStringLiteral(R"(
    ChecklistHero { objectName: "hero"; vesk: host.card; width: 300 }
)");

class ChecklistHeroViewTest : public ChecklistViewTest {
protected:
    QList<QQuickItem*> rows(ViewHarness& view) { return view.items(QStringLiteral("checklistItemRow")); }
    QString text(ViewHarness& view, const char* name) {
        return view.item(QString::fromLatin1(name))->property("text").toString();
    }
};

TEST_F(ChecklistHeroViewTest, RowsAreFortyPointsTallWhenAnyItemHasASubtitle) {
    struct Case {
        ChecklistContent content;
        double height;
    };
    const Case cases[] = {
        {checklistOf({openItem("a"), openItem("b")}), 30},
        {checklistOf({openItem("a"), openItem("b", "by `noon`")}), 40},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(load(view, kHero, card(c.content))) << view.errors().toStdString();
        view.grab();
        ASSERT_EQ(rows(view).size(), 2);
        for (QQuickItem* row : rows(view)) EXPECT_EQ(row->height(), c.height);
        EXPECT_EQ(view.item(QStringLiteral("checklistAddRow"))->height(), c.height) << "the add row too";
        EXPECT_EQ(view.geometry(QStringLiteral("heroRows")).height(), 2 * c.height);
    }
}

TEST_F(ChecklistHeroViewTest, TheKeyboardSelectionMarksItsRowAndPastTheEndTheLast) {
    struct Case {
        QVariant selection;
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {QVariant(7), {false, false, true}},
        {QVariant(0), {true, false, false}},
        {QVariant(), {false, false, false}},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(load(view,
                         QStringLiteral("property var selection\nViewEnvironment.entrySelection: selection\n") + kHero,
                         card(checklistOf({openItem("a"), openItem("b"), openItem("c")}))))
            << view.errors().toStdString();
        view.root()->setProperty("selection", c.selection);
        view.grab();
        std::vector<bool> selected;
        for (QQuickItem* row : rows(view)) selected.push_back(row->property("isSelected").toBool());
        EXPECT_EQ(selected, c.selected) << c.selection.toString().toStdString();
    }
}

TEST_F(ChecklistHeroViewTest, APendingAddIsAFaintRowOfTheListsRowHeight) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a", "with a subtitle")}))))
        << view.errors().toStdString();
    view.grab();
    view.click(centre(view.item(QStringLiteral("checklistAddRow"))));
    model.setEntryQuery(QStringLiteral("Eggs"));
    view.grab();
    view.key(Qt::Key_Return);
    EXPECT_EQ(performed, (std::vector<std::string>{"add Eggs"}));
    scheduler.advance(0.15);
    view.grab();
    QQuickItem* pending = first(view, QStringLiteral("pendingRow"));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->height(), 40);
    EXPECT_DOUBLE_EQ(pending->opacity(), 0.5);
    answer(view, card(checklistOf({openItem("a", "with a subtitle"), openItem("eggs")})));
    view.grab();
    EXPECT_EQ(first(view, QStringLiteral("pendingRow")), nullptr);
}

TEST_F(ChecklistHeroViewTest, ADoneRowIsStruckThroughInTheTertiaryColour) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({doneItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.grab();
    const auto lines = view.items(QStringLiteral("strikeLine"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0]->isVisible());
    EXPECT_FALSE(lines[1]->isVisible());
    const QRectF line = lines[0]->mapRectToScene(QRectF(0, 0, lines[0]->width(), lines[0]->height()));
    const QColor tertiary = first(view, QStringLiteral("itemTitle"))->property("color").value<QColor>();
    EXPECT_TRUE(colorNear(view.colorAt({line.left() + 2, line.center().y()}), over(tertiary, Qt::black), 24));
    EXPECT_EQ(text(view, "footerCount"), "1 of 2 done");
}

TEST_F(ChecklistHeroViewTest, ClearDoneHidesDoneRowsAtOnceAndTheyComeBackAfterFiveSeconds) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), doneItem("b"), openItem("c")}))))
        << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(text(view, "footerCount"), "1 of 3 done");
    QQuickItem* clear = view.item(QStringLiteral("clearDone"));
    ASSERT_TRUE(clear->isVisible());
    view.click(centre(clear));
    view.grab();
    EXPECT_EQ(performed, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(rows(view).size(), 2);
    EXPECT_EQ(text(view, "footerCount"), "2 to do");
    EXPECT_FALSE(view.item(QStringLiteral("clearDone"))->isVisible());
    scheduler.advance(5);
    view.grab();
    EXPECT_EQ(rows(view).size(), 3);
}

TEST_F(ChecklistHeroViewTest, RenamingSendsTheTrimmedTitleAndShowsItAtOnce) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.grab();
    view.click(centre(view.items(QStringLiteral("itemWordsHit"))[0]));
    QQuickItem* input = first(view, QStringLiteral("renameInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    input->setProperty("text", "  Apples ");
    view.key(Qt::Key_Return);
    view.grab();
    EXPECT_EQ(performed, (std::vector<std::string>{"rename@a Apples"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    EXPECT_EQ(first(view, QStringLiteral("renameInput")), nullptr);
    EXPECT_EQ(view.items(QStringLiteral("itemTitle"))[0]->property("text").toString(), "Apples");
}

TEST_F(ChecklistHeroViewTest, EscapeInTheRenameFieldRestoresTheTitleAndSendsNothing) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.grab();
    view.click(centre(view.items(QStringLiteral("itemWordsHit"))[0]));
    QQuickItem* input = first(view, QStringLiteral("renameInput"));
    ASSERT_NE(input, nullptr);
    input->setProperty("text", "Something else");
    view.key(Qt::Key_Escape);
    view.grab();
    EXPECT_TRUE(performed.empty());
    EXPECT_EQ(first(view, QStringLiteral("renameInput")), nullptr);
    EXPECT_EQ(view.items(QStringLiteral("itemTitle"))[0]->property("text").toString(), "Item a");
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(ChecklistHeroViewTest, ClickingOutsideTheRenameFieldCommits) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.grab();
    view.click(centre(view.items(QStringLiteral("itemWordsHit"))[0]));
    QQuickItem* input = first(view, QStringLiteral("renameInput"));
    ASSERT_NE(input, nullptr);
    ViewHarness::wait(400);  // the field has taken the focus
    input->setProperty("text", "Pears");
    view.click(centre(view.items(QStringLiteral("itemWordsHit"))[1]));
    ViewHarness::wait(50);
    ASSERT_FALSE(performed.empty());
    EXPECT_EQ(performed.front(), "rename@a Pears");
    EXPECT_NE(first(view, QStringLiteral("renameInput")), nullptr) << "the clicked row is being renamed now";
}

TEST_F(ChecklistHeroViewTest, ARowThatIsNotEditableTicksOnItsWordsAndHasNoRemoveButton) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), doneItem("b")}, false))))
        << view.errors().toStdString();
    view.grab();
    const auto words = view.items(QStringLiteral("itemWordsHit"));
    view.click(centre(words[0]));
    view.click(centre(words[1]));
    EXPECT_EQ(performed, (std::vector<std::string>{"check@a", "uncheck@b"}));
    EXPECT_EQ(first(view, QStringLiteral("renameInput")), nullptr);
    view.hover(centre(rows(view)[0]));
    view.grab();
    for (QQuickItem* remove : view.items(QStringLiteral("removeButton"))) EXPECT_FALSE(remove->isVisible());
    EXPECT_FALSE(view.item(QStringLiteral("clearDone"))->isVisible()) << "no Clear Done when not editable";
}

TEST_F(ChecklistHeroViewTest, HoveringAnEditableRowShowsItsRemoveButton) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), openItem("b")})))) << view.errors().toStdString();
    view.grab();
    view.hover(centre(rows(view)[1]));
    ViewHarness::wait(300);
    QQuickItem* remove = view.items(QStringLiteral("removeButton"))[1];
    EXPECT_GT(remove->opacity(), 0.9);
    view.click(centre(remove));
    EXPECT_EQ(performed, (std::vector<std::string>{"remove@b"}));
}

TEST_F(ChecklistHeroViewTest, AnEmptyListThatTakesNoItemsSaysSoWithoutAFooter) {
    ChecklistContent empty = checklistOf({});
    empty.addable = false;
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(empty))) << view.errors().toStdString();
    view.grab();
    EXPECT_TRUE(view.item(QStringLiteral("heroEmpty"))->isVisible());
    EXPECT_FALSE(view.item(QStringLiteral("heroFooter"))->isVisible());
}

TEST_F(ChecklistHeroViewTest, DraggingARowDownOneSlotSendsTheMove) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kHero, card(checklistOf({openItem("a"), openItem("b"), openItem("c")}))))
        << view.errors().toStdString();
    view.grab();
    QQuickItem* first = rows(view)[0];
    const QPointF start = first->mapToScene({first->width() / 2 + 40, first->height() / 2});
    QTest::mousePress(&view.window(), Qt::LeftButton, {}, start.toPoint());
    for (int dy = 2; dy <= 32; dy += 2) QTest::mouseMove(&view.window(), (start + QPointF(0, dy)).toPoint());
    QTest::mouseRelease(&view.window(), Qt::LeftButton, {}, (start + QPointF(0, 32)).toPoint());
    view.grab();
    EXPECT_EQ(performed, (std::vector<std::string>{"move@a 1"}));
    ViewHarness::wait(600);  // the rows slide into their new places
    std::map<QString, double> top;
    for (QQuickItem* title : view.items(QStringLiteral("itemTitle")))
        top[title->property("text").toString()] = title->mapToScene({0, 0}).y();
    EXPECT_LT(top["Item b"], top["Item a"]);
    EXPECT_LT(top["Item a"], top["Item c"]);
}

}  // namespace checklist_hero_view_test
}  // namespace nimbril::testing
