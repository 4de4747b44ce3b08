// The checklist card and its add row: ticked lines kept, pending lines of slow adds, the
// scroll area's limit, and typed entry through the notch's model.
#include "tests/render/layouts/checklist/checklist_view_fixture.h"

namespace nimbril::testing {
namespace checklist_card_view_test {

const QString kCard = QStringLiteral(R"(
    ChecklistCard { objectName: "card"; vesk: host.card; width: 300 }
)");

class ChecklistCardViewTest : public ChecklistViewTest {
protected:
    QList<QQuickItem*> lines(ViewHarness& view) { return view.items(QStringLiteral("checklistCardLine")); }

    // Starts entry on the card's add row and types `typed` as the notch does before the field
    // is ready, all at once.
    QQuickItem* beginEntry(ViewHarness& view, const QString& typed) {
        view.click(centre(view.item(QStringLiteral("checklistAddRow"))));
        model.setEntryQuery(model.entryQuery() + typed);
        view.grab();
        return view.item(QStringLiteral("addInput"));
    }
};

TEST_F(ChecklistCardViewTest, TickedLinesStayStruckThroughUntilTheCardLeaves) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf({openItem("a"), doneItem("b"), openItem("c")}))))
        << view.errors().toStdString();
    view.grab();
    ASSERT_EQ(lines(view).size(), 2) << "an item sent done never shows";
    view.click(centre(lines(view)[0]));
    EXPECT_EQ(performed, (std::vector<std::string>{"check@a"}));
    answer(view, card(checklistOf({openItem("a"), doneItem("b"), openItem("c")}), {"check@a"}));
    view.grab();
    ASSERT_EQ(lines(view).size(), 2);
    EXPECT_TRUE(view.items(QStringLiteral("strikeLine"))[0]->isVisible());
    view.click(centre(lines(view)[0]));
    EXPECT_EQ(performed, (std::vector<std::string>{"check@a", "uncheck@a"}));
}

TEST_F(ChecklistCardViewTest, TwoSlowAddsShowTwoPendingLinesInOrderUntilTheListChanges) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf({openItem("a")})))) << view.errors().toStdString();
    view.grab();
    QQuickItem* input = beginEntry(view, "Eggs");
    ASSERT_NE(input, nullptr);
    view.key(Qt::Key_Return);
    model.setEntryQuery(QStringLiteral("Milk"));
    view.key(Qt::Key_Return);
    EXPECT_EQ(performed, (std::vector<std::string>{"add Eggs", "add Milk"}));
    scheduler.advance(0.2);
    view.grab();
    const auto pending = view.items(QStringLiteral("pendingLine"));
    ASSERT_EQ(pending.size(), 2);
    EXPECT_EQ(pending[0]->property("item").toMap().value("title").toString(), "Eggs");
    EXPECT_EQ(pending[1]->property("item").toMap().value("title").toString(), "Milk");
    EXPECT_DOUBLE_EQ(pending[0]->opacity(), 0.5);
    answer(view, card(checklistOf({openItem("a"), openItem("eggs")})));
    view.grab();
    EXPECT_TRUE(view.items(QStringLiteral("pendingLine")).isEmpty());
}

TEST_F(ChecklistCardViewTest, ALongListScrollsWithinAtMost143PointsAboveTheAddRow) {
    std::vector<ChecklistItem> many;
    for (int i = 0; i < 12; ++i) many.push_back(openItem(std::to_string(i)));
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf(many)))) << view.errors().toStdString();
    view.grab();
    const QRectF scroll = view.geometry(QStringLiteral("cardScroll"));
    const QRectF add = view.geometry(QStringLiteral("checklistAddRow"));
    EXPECT_DOUBLE_EQ(scroll.height(), 143);
    EXPECT_GE(add.top(), scroll.bottom() - 0.5);
    beginEntry(view, "New");
    view.key(Qt::Key_Return);
    ViewHarness::wait(600);
    QQuickItem* area = view.item(QStringLiteral("cardScroll"));
    EXPECT_DOUBLE_EQ(area->property("offset").toDouble(), area->property("maxOffset").toDouble())
        << "each add scrolls to the end";
    EXPECT_GT(area->property("maxOffset").toDouble(), 0);
}

TEST_F(ChecklistCardViewTest, CharactersTypedBeforeTheFieldIsReadyLandInOrder) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf({openItem("a")})))) << view.errors().toStdString();
    view.grab();
    view.click(centre(view.item(QStringLiteral("checklistAddRow"))));
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    EXPECT_FALSE(model.filterFieldReady());
    for (const char* typed : {"b", "r", "e", "a", "d"}) model.setEntryQuery(model.entryQuery() + typed);
    ViewHarness::wait(500);
    EXPECT_TRUE(model.filterFieldReady());
    QQuickItem* input = view.item(QStringLiteral("addInput"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("text").toString(), "bread");
    EXPECT_EQ(input->property("cursorPosition").toInt(), 5);
    QTest::keyClick(&view.window(), 'e');
    QTest::keyClick(&view.window(), 'd');
    EXPECT_EQ(model.entryQuery(), "breaded");
}

TEST_F(ChecklistCardViewTest, ReturnAddsTheTrimmedWordAndASecondReturnEndsEntry) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf({openItem("a")})))) << view.errors().toStdString();
    view.grab();
    ASSERT_NE(beginEntry(view, "  word  "), nullptr);
    view.click(centre(view.item(QStringLiteral("checklistAddRow"))));
    EXPECT_EQ(model.entryQuery(), "  word  ") << "a click on the active row keeps the text";
    view.key(Qt::Key_Return);
    EXPECT_EQ(performed, (std::vector<std::string>{"add word"}));
    EXPECT_EQ(model.entryQuery(), "");
    EXPECT_NE(view.item(QStringLiteral("addInput")), nullptr) << "the field stays open";
    view.key(Qt::Key_Return);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("addInput")), nullptr);
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    EXPECT_EQ(model.cardEntryVeskID(), "");
}

TEST_F(ChecklistCardViewTest, EscapeClearsTheTextThenEndsEntry) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard, card(checklistOf({openItem("a")})))) << view.errors().toStdString();
    view.grab();
    ASSERT_NE(beginEntry(view, "half"), nullptr);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(model.entryQuery(), "");
    EXPECT_NE(view.item(QStringLiteral("addInput")), nullptr);
    view.key(Qt::Key_Escape);
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("addInput")), nullptr);
    EXPECT_TRUE(performed.empty());
}

TEST_F(ChecklistCardViewTest, EntryOnTheCardAndOnTheDetailPageNeverBothActivate) {
    ViewHarness view;
    ASSERT_TRUE(load(view, kCard + QStringLiteral(R"(
    ChecklistHero { objectName: "page"; y: 200; vesk: host.card; width: 300 }
)"),
                     card(checklistOf({openItem("a")}))))
        << view.errors().toStdString();
    view.grab();
    const auto rows = view.items(QStringLiteral("checklistAddRow"));
    ASSERT_EQ(rows.size(), 2);
    view.click(centre(rows[0]));
    view.grab();
    EXPECT_TRUE(rows[0]->property("active").toBool());
    EXPECT_FALSE(rows[1]->property("active").toBool());
    model.endEntry();
    view.click(centre(rows[1]));
    view.grab();
    EXPECT_FALSE(rows[0]->property("active").toBool());
    EXPECT_TRUE(rows[1]->property("active").toBool());
    EXPECT_EQ(model.openVeskID(), "src/list");
}

TEST_F(ChecklistCardViewTest, AStaticRenderShowsTheQueryAsPlainText) {
    ViewHarness view;
    ASSERT_TRUE(load(view, QStringLiteral("ViewEnvironment.isStaticRender: true\n") + kCard,
                     card(checklistOf({openItem("a")}))))
        << view.errors().toStdString();
    model.beginCardEntry(QStringLiteral("src/list"), QStringLiteral("milk"));
    view.grab();
    EXPECT_EQ(view.item(QStringLiteral("addInput")), nullptr);
    EXPECT_EQ(view.item(QStringLiteral("addText"))->property("text").toString(), "milk");
}

}  // namespace checklist_card_view_test
}  // namespace nimbril::testing
