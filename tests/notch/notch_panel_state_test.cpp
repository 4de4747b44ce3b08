#include "app/notch/notch_panel_state.h"

#include "app/notch/notch_action_key.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace notch_panel_state_test {

const std::string kSearch(NotchPanelState::kSearchPage);
const std::string kAllTools(NotchPanelState::kAllToolsPage);

TEST(NotchPanelState, BackFromAToolOpenedOnTheSearchPageReturnsThereUnchanged) {
    NotchPanelState s;
    s.beginSearch("je");
    s.searchQuery = "json";
    s.pendingSearch = "";
    s.searchSelection = 2;
    s.openTool("dev.json", ToolInput::text("{}"));
    EXPECT_TRUE(s.cameFromSearch);
    EXPECT_EQ(s.openToolID, "dev.json");
    s.back();
    EXPECT_EQ(s.openToolID, kSearch);
    EXPECT_EQ(s.searchQuery, "json");
    EXPECT_EQ(s.searchSelection, 2);
    EXPECT_FALSE(s.cameFromSearch);
    EXPECT_EQ(s.toolInput, ToolInput::none());
}

TEST(NotchPanelState, BackFromACardOpenedOnTheSearchPageReturnsThere) {
    NotchPanelState s;
    s.beginSearch("ca");
    s.searchQuery = "cal";
    s.openVesk("cal/next", "cal");
    s.cameFromSearch = true;  // set by the caller that opened it from the search page
    s.back();
    EXPECT_EQ(s.openToolID, kSearch);
    EXPECT_EQ(s.openVeskID, std::nullopt);
    EXPECT_EQ(s.searchQuery, "cal");
}

TEST(NotchPanelState, BackFromAToolOpenedOnTheAllToolsPageKeepsItsFilter) {
    NotchPanelState s;
    s.openTool(kAllTools, ToolInput::none());
    s.allToolsQuery = "hash";
    s.openTool("dev.hash", ToolInput::none());
    EXPECT_TRUE(s.cameFromAllTools);
    s.back();
    EXPECT_EQ(s.openToolID, kAllTools);
    EXPECT_EQ(s.allToolsQuery, "hash");
    EXPECT_FALSE(s.cameFromAllTools);
}

TEST(NotchPanelState, BackElsewhereReturnsToTheCards) {
    NotchPanelState onSearch;
    onSearch.beginSearch("x");
    onSearch.back();
    EXPECT_EQ(onSearch.openToolID, std::nullopt);

    NotchPanelState fromCards;
    fromCards.openTool("dev.uuid", ToolInput::none());
    EXPECT_FALSE(fromCards.cameFromSearch);
    EXPECT_FALSE(fromCards.cameFromAllTools);
    fromCards.back();
    EXPECT_EQ(fromCards.openToolID, std::nullopt);
    EXPECT_EQ(fromCards.openVeskID, std::nullopt);
}

TEST(NotchPanelState, OpeningTheAllToolsPageFromTheCardsClearsAnOldFilter) {
    NotchPanelState s;
    s.allToolsQuery = "old";
    s.openTool(kAllTools, ToolInput::none());
    EXPECT_EQ(s.allToolsQuery, "");
}

TEST(NotchPanelState, OpeningAToolClosesTheDetailPageButKeepsTypedEntry) {
    NotchPanelState s;
    s.openVesk("src/a", "src");
    s.isFilteringEntries = true;
    s.entryQuery = "mil";
    s.entrySelection = 1;
    s.openTool("dev.json", ToolInput::none());
    EXPECT_EQ(s.openVeskID, std::nullopt);
    EXPECT_EQ(s.openToolID, "dev.json");
    EXPECT_TRUE(s.isFilteringEntries);
    EXPECT_EQ(s.entryQuery, "mil");
    EXPECT_EQ(s.entrySelection, 1);
}

TEST(NotchPanelState, AtMostOneOfToolAndCardIsOpen) {
    NotchPanelState s;
    s.openTool("dev.json", ToolInput::none());
    s.openVesk("src/a", std::nullopt);
    EXPECT_EQ(s.openToolID, std::nullopt);
    s.beginSearch("");
    EXPECT_EQ(s.openVeskID, std::nullopt);
    EXPECT_EQ(s.openToolID, kSearch);
}

TEST(NotchPanelState, BeginSearchStartsAfresh) {
    NotchPanelState s;
    s.searchQuery = "old";
    s.searchSelection = 4;
    s.selectedVeskID = "src/a";
    s.selectedToolID = "dev.json";
    s.beginSearch("n");
    EXPECT_EQ(s.searchQuery, "");
    EXPECT_EQ(s.searchSelection, 0);
    EXPECT_EQ(s.pendingSearch, "n");
    EXPECT_EQ(s.selectedVeskID, std::nullopt);
    EXPECT_EQ(s.selectedToolID, std::nullopt);
}

TEST(NotchPanelState, TypedEntryGoesToOneCard) {
    NotchPanelState s;
    s.openVesk("src/open", std::nullopt);
    EXPECT_FALSE(s.takesEntry("src/open"));
    s.isFilteringEntries = true;
    EXPECT_TRUE(s.takesEntry("src/open"));
    s.openReply("src/list", "reply", "hi");
    s.beginCardEntry("src/list", "m");
    EXPECT_EQ(s.replyingKey, std::nullopt);
    EXPECT_EQ(s.replyingInitialText, "");
    EXPECT_EQ(s.entryQuery, "m");
    EXPECT_FALSE(s.filterFieldReady);
    EXPECT_TRUE(s.takesEntry("src/list"));
    EXPECT_FALSE(s.takesEntry("src/open"));
    EXPECT_EQ(s.openVeskID, "src/open");
}

TEST(NotchPanelState, EndEntryKeepsTheSelectedEntryOpenAndCloseClearIt) {
    NotchPanelState s;
    s.beginCardEntry("src/list", "m");
    s.entrySelection = 2;
    s.filterFieldReady = true;
    s.endEntry();
    EXPECT_EQ(s.entrySelection, 2);
    EXPECT_FALSE(s.isFilteringEntries);
    EXPECT_FALSE(s.filterFieldReady);
    EXPECT_EQ(s.cardEntryVeskID, std::nullopt);
    EXPECT_FALSE(s.takesEntry("src/list"));

    NotchPanelState opened = s;
    opened.openVesk("src/b", std::nullopt);
    EXPECT_EQ(opened.entrySelection, std::nullopt);
    NotchPanelState closed = s;
    closed.closeTool();
    EXPECT_EQ(closed.entrySelection, std::nullopt);
}

TEST(NotchPanelState, OpeningACardClosesTheReplyAndDisarms) {
    NotchPanelState s;
    s.openReply("src/a", "answer", "draft");
    s.armOrConfirm("src/a", "delete");
    s.openVesk("src/a", "src");
    EXPECT_EQ(s.replyingKey, std::nullopt);
    EXPECT_EQ(s.armedConfirmKey, std::nullopt);
    EXPECT_EQ(s.openVeskSourceID, "src");
}

TEST(NotchPanelState, ArmThenConfirmTheSameActionOfTheSameCard) {
    NotchPanelState s;
    EXPECT_FALSE(s.armOrConfirm("src/a", "delete"));
    EXPECT_EQ(s.armedConfirmKey, "src/a#delete");
    EXPECT_TRUE(s.armOrConfirm("src/a", "delete"));
    EXPECT_EQ(s.armedConfirmKey, std::nullopt);
}

TEST(NotchPanelState, KeysDifferPerCardAndPerItem) {
    struct Case {
        const char* name;
        std::string firstCard, firstKey, secondCard, secondKey;
    };
    const Case cases[] = {
        {"one action on two cards", "src/a", "delete", "src/b", "delete"},
        {"one action on two items of a card", "src/a", "delete@1", "src/a", "delete@2"},
        {"an item's action and the card's", "src/a", "delete@1", "src/a", "delete"},
        {"two actions of one card", "src/a", "delete", "src/a", "archive"},
    };
    for (const Case& c : cases) {
        NotchPanelState s;
        EXPECT_FALSE(s.armOrConfirm(c.firstCard, c.firstKey)) << c.name;
        EXPECT_FALSE(s.armOrConfirm(c.secondCard, c.secondKey)) << c.name;
        EXPECT_EQ(s.armedConfirmKey, c.secondCard + "#" + c.secondKey) << c.name;
        // The first one lost its arming.
        EXPECT_FALSE(s.armOrConfirm(c.firstCard, c.firstKey)) << c.name;
    }
}

TEST(NotchPanelState, ActionKeysNameTheCardTheActionAndTheItem) {
    VeskAction itemAction{.id = "done", .label = "Done"};
    itemAction.itemID = "42";
    EXPECT_EQ(notchActionKey("src/a", itemAction), "src/a#done@42");
    EXPECT_EQ(notchActionKey("src/a", VeskAction{.id = "done", .label = "Done"}), "src/a#done");
    NotchPanelState s;
    s.openReply("src/a", itemAction.key(), "");
    EXPECT_EQ(s.replyingKey, "src/a#done@42");
}

TEST(NotchPanelState, OpenReplyDisarmsAndResetSelectionClearsTheKeyboardState) {
    NotchPanelState s;
    s.armOrConfirm("src/a", "delete");
    s.openReply("src/a", "answer", "yes");
    EXPECT_EQ(s.armedConfirmKey, std::nullopt);
    EXPECT_EQ(s.replyingKey, "src/a#answer");
    EXPECT_EQ(s.replyingInitialText, "yes");

    s.armOrConfirm("src/a", "delete");
    s.selectedVeskID = "src/a";
    s.selectedToolID = "dev.json";
    s.listOffset = 120;
    s.replyDrafts["src/a"] = "draft";
    s.resetSelection();
    EXPECT_EQ(s.selectedVeskID, std::nullopt);
    EXPECT_EQ(s.selectedToolID, std::nullopt);
    EXPECT_EQ(s.listOffset, 0);
    EXPECT_EQ(s.replyingKey, std::nullopt);
    EXPECT_EQ(s.armedConfirmKey, std::nullopt);
    // Drafts outlive a closing notch.
    EXPECT_EQ(s.replyDrafts.at("src/a"), "draft");
}

TEST(NotchPanelState, CloseToolLeavesReplySearchAndSelectionAlone) {
    NotchPanelState s;
    s.beginSearch("q");
    s.searchQuery = "query";
    s.openReply("src/a", "answer", "");
    s.selectedVeskID = "src/a";
    s.filterFieldReady = true;
    s.closeTool();
    EXPECT_EQ(s.openToolID, std::nullopt);
    EXPECT_EQ(s.searchQuery, "query");
    EXPECT_EQ(s.replyingKey, "src/a#answer");
    EXPECT_EQ(s.selectedVeskID, "src/a");
    EXPECT_TRUE(s.filterFieldReady);
}

}  // namespace notch_panel_state_test
}  // namespace nimbril
