#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"
#include "app/render/layouts/checklist/checklist_card_edits.h"
#include "app/render/layouts/checklist/checklist_hero_edits.h"
#include "app/render/layouts/checklist/checklist_tick_hold.h"
#include "tests/render/layouts/checklist/checklist_fixtures.h"

namespace nimbril::testing {
namespace checklist_edits_test {

// The presses sent, as "key text".
template <typename Edits>
std::vector<std::string>& recordPresses(Edits& edits, std::vector<std::string>& sent) {
    edits.onPress = [&sent](const ChecklistPress& press) {
        sent.push_back(press.action.key() + (press.text ? " " + *press.text : ""));
    };
    edits.onChange = [] {};
    return sent;
}

class ChecklistHeroEditsTest : public ::testing::Test {
protected:
    ChecklistHeroEditsTest() { recordPresses(hero, sent); }

    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    ChecklistHeroEdits hero{scheduler};
    std::vector<std::string> sent;
};

TEST_F(ChecklistHeroEditsTest, ClearDoneHidesDoneRowsUntilTheyExpire) {
    hero.show(checklistOf({openItem("a"), doneItem("b"), openItem("c")}));
    EXPECT_EQ(hero.doneCount(), 1);
    hero.clearDone();
    EXPECT_EQ(idsOf(hero.items()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"clear"}));
    scheduler.advance(4.9);
    EXPECT_EQ(hero.items().size(), 2u);
    scheduler.advance(0.1);
    EXPECT_EQ(idsOf(hero.items()), (std::vector<std::string>{"a", "b", "c"})) << "back without a new list";
}

TEST_F(ChecklistHeroEditsTest, EveryEditRestartsTheExpiry) {
    hero.show(checklistOf({openItem("a"), doneItem("b")}));
    hero.rename(hero.items()[0], "Apples");
    scheduler.advance(4);
    hero.clearDone();
    scheduler.advance(4);
    EXPECT_EQ(hero.items()[0].title, "Apples") << "4 s after the last edit the record stands";
    scheduler.advance(1);
    EXPECT_TRUE(hero.changes().isEmpty());
}

TEST_F(ChecklistHeroEditsTest, RenameSendsATrimmedNewTitleAndShowsItAtOnce) {
    hero.show(checklistOf({openItem("a")}));
    const ChecklistItem a = hero.items()[0];
    hero.rename(a, "Item a");
    hero.rename(a, "  \t ");
    hero.rename(a, "");
    hero.rename(a, "  Item a\n");
    EXPECT_TRUE(sent.empty()) << "an unchanged or blank title sends nothing";
    hero.rename(a, "  Apples \n");
    EXPECT_EQ(sent, (std::vector<std::string>{"rename@a Apples"}));
    EXPECT_EQ(hero.items()[0].title, "Apples");
}

TEST_F(ChecklistHeroEditsTest, AnyChangeOfTheProducersListDropsTheLocalEdits) {
    ChecklistContent given = checklistOf({openItem("a"), doneItem("b")});
    hero.show(given);
    hero.clearDone();
    hero.show(given);
    EXPECT_FALSE(hero.changes().isEmpty()) << "the same list again keeps the edits";
    EXPECT_EQ(hero.revision(), 0);
    given.items[0].done = true;  // a tick in flight shows through the pressed keys
    hero.show(given);
    EXPECT_TRUE(hero.changes().isEmpty());
    EXPECT_EQ(hero.revision(), 1);
    EXPECT_EQ(hero.items().size(), 2u);
}

TEST_F(ChecklistHeroEditsTest, AnAddAnsweredWithinTheDelayNeverShowsAPendingRow) {
    hero.show(checklistOf({openItem("a")}));
    hero.add("Eggs");
    EXPECT_EQ(sent, (std::vector<std::string>{"add Eggs"}));
    scheduler.advance(0.1);
    hero.show(checklistOf({openItem("a"), openItem("eggs")}));
    scheduler.advance(1);
    EXPECT_TRUE(hero.changes().adds.empty());
}

TEST_F(ChecklistHeroEditsTest, ASlowAddShowsPendingRowsUntilTheListChanges) {
    hero.show(checklistOf({openItem("a")}));
    hero.add("Eggs");
    hero.add("Milk");
    scheduler.advance(0.15);
    EXPECT_EQ(hero.changes().adds, (std::vector<std::string>{"Eggs", "Milk"}));
    hero.show(checklistOf({openItem("a"), openItem("eggs")}));
    EXPECT_TRUE(hero.changes().adds.empty());
}

TEST_F(ChecklistHeroEditsTest, ADropSetsTheOrderAndSendsTheMove) {
    hero.show(checklistOf({openItem("a"), openItem("b"), openItem("c")}));
    const auto items = hero.items();
    EXPECT_TRUE(hero.dragMoved(items[0], 0, 2)) << "the first movement animates";
    EXPECT_FALSE(hero.dragMoved(items[0], 0, 10)) << "same slot: only the row follows";
    EXPECT_TRUE(hero.dragMoved(items[0], 0, 31));
    hero.dragEnded();
    EXPECT_EQ(idsOf(hero.items()), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_FALSE(hero.dragging());
    EXPECT_EQ(sent, (std::vector<std::string>{"move@a 1"}));

    hero.dragMoved(hero.items()[2], 2, 200);
    hero.dragEnded();
    EXPECT_EQ(sent.size(), 1u) << "the last row dropped below itself sends nothing";
    hero.dragEnded();
    EXPECT_EQ(sent.size(), 1u) << "a release without a drag does nothing";
}

TEST_F(ChecklistHeroEditsTest, ADropAfterTheListShrankIsIgnored) {
    hero.show(checklistOf({openItem("a"), openItem("b"), openItem("c")}));
    hero.dragMoved(hero.items()[2], 2, -30);
    hero.show(checklistOf({openItem("a")}));
    hero.dragEnded();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(hero.dragging());
}

TEST_F(ChecklistHeroEditsTest, OnlyAnEditableMovableListOfTwoOrMoreRowsReorders) {
    struct Case {
        const char* name;
        ChecklistContent content;
        bool renaming;
        bool expected;
    };
    ChecklistContent fixed = checklistOf({openItem("a"), openItem("b")});
    fixed.fixedOrder = true;
    const Case cases[] = {
        {"two editable rows", checklistOf({openItem("a"), openItem("b")}), false, true},
        {"one row", checklistOf({openItem("a")}), false, false},
        {"fixed order", fixed, false, false},
        {"not editable", checklistOf({openItem("a"), openItem("b")}, false), false, false},
        {"a title being edited", checklistOf({openItem("a"), openItem("b")}), true, false},
    };
    for (const Case& c : cases) {
        hero.show(c.content);
        EXPECT_EQ(hero.canReorder(c.renaming), c.expected) << c.name;
    }
}

TEST_F(ChecklistHeroEditsTest, TicksAndRemovesSendWithoutLocalChange) {
    hero.show(checklistOf({openItem("a"), doneItem("b")}));
    hero.toggle(hero.items()[0]);
    hero.toggle(hero.items()[1]);
    hero.remove(hero.items()[0]);
    EXPECT_EQ(sent, (std::vector<std::string>{"check@a", "uncheck@b", "remove@a"}));
    EXPECT_TRUE(hero.changes().isEmpty());
}

TEST_F(ChecklistHeroEditsTest, APendingAddOutlivingTheHeroDoesNothing) {
    auto shortLived = std::make_unique<ChecklistHeroEdits>(scheduler);
    std::vector<std::string> ownSent;
    recordPresses(*shortLived, ownSent);
    shortLived->show(checklistOf({}));
    shortLived->add("Eggs");
    shortLived.reset();
    scheduler.advance(1);
    EXPECT_EQ(ownSent, (std::vector<std::string>{"add Eggs"}));
}

class ChecklistCardEditsTest : public ::testing::Test {
protected:
    ChecklistCardEditsTest() { recordPresses(card, sent); }

    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    ChecklistCardEdits card{scheduler};
    std::vector<std::string> sent;
};

TEST_F(ChecklistCardEditsTest, TickedLinesStayUntilTheCardLeaves) {
    card.show(checklistOf({openItem("a"), doneItem("b"), openItem("c")}));
    EXPECT_EQ(idsOf(card.lines()), (std::vector<std::string>{"a", "c"})) << "done items sent as done never show";
    card.toggle(card.lines()[0]);
    card.show(checklistOf({doneItem("a"), doneItem("b"), openItem("c")}));
    EXPECT_EQ(idsOf(card.lines()), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(card.lines()[0].isDone());
    card.toggle(card.lines()[0]);
    EXPECT_EQ(sent, (std::vector<std::string>{"check@a", "uncheck@a"}));
    card.disappeared();
    EXPECT_EQ(idsOf(card.lines()), (std::vector<std::string>{"c"}));
}

TEST_F(ChecklistCardEditsTest, SlowAddsShowPendingLinesInOrderClearedByTheFirstChange) {
    card.show(checklistOf({openItem("a")}));
    card.add("Eggs");
    card.add("Milk");
    EXPECT_EQ(card.added(), 2);
    EXPECT_TRUE(card.adding().empty());
    scheduler.advance(0.15);
    EXPECT_EQ(card.adding(), (std::vector<std::string>{"Eggs", "Milk"}));
    card.show(checklistOf({openItem("a"), openItem("eggs")}));
    EXPECT_TRUE(card.adding().empty());
    EXPECT_EQ(sent, (std::vector<std::string>{"add Eggs", "add Milk"}));
}

TEST_F(ChecklistCardEditsTest, AQuickAnswerLeavesNoPendingLine) {
    card.show(checklistOf({openItem("a")}));
    card.add("Eggs");
    scheduler.advance(0.1);
    card.show(checklistOf({openItem("a"), openItem("eggs")}));
    scheduler.advance(1);
    EXPECT_TRUE(card.adding().empty());
}

TEST_F(ChecklistCardEditsTest, AnAddFromSearchRevealsTheEnd) {
    card.show(checklistOf({openItem("a")}));
    card.appeared(false);
    EXPECT_EQ(card.added(), 0);
    card.appeared(true);
    EXPECT_EQ(card.added(), 1);
}

TEST(ChecklistTickHoldTest, TwoTapsWithinTheHoldSendOneCheck) {
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    ChecklistTickHold hold{scheduler};
    std::vector<std::string> checked;
    hold.onCheck = [&](const ChecklistItem& item) { checked.push_back(item.id); };
    hold.onChange = [] {};
    const ChecklistContent list = checklistOf({openItem("a"), openItem("b")});
    hold.tick(list.items[0]);
    scheduler.advance(0.5);
    hold.tick(list.items[0]);
    EXPECT_EQ(checked, (std::vector<std::string>{"a"}));
    const ChecklistContent answered = checklistOf({doneItem("a"), openItem("b")});
    EXPECT_EQ(hold.lineItem(answered)->id, "a") << "the line keeps the ticked item during the hold";
    scheduler.advance(0.2);
    EXPECT_EQ(hold.lineItem(answered)->id, "b");
    hold.tick(answered.items[1]);
    EXPECT_EQ(checked, (std::vector<std::string>{"a", "b"}));
}

}  // namespace checklist_edits_test
}  // namespace nimbril::testing
