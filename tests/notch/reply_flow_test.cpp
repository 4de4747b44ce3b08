#include "app/notch/action_bar_choice.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/reply_text.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace reply_flow_test {

VeskAction textAction(std::string id, std::optional<std::string> item = std::nullopt) {
    VeskAction action{.id = std::move(id), .label = "Reply"};
    action.input = VeskAction::Input::Text;
    action.itemID = std::move(item);
    return action;
}

// The reply field of card "src/a" as the bar and the field use the panel state: Return sends
// what `sendableReply` allows and finishes; Escape, Cancel and a blank Return finish unsent.
struct Field {
    NotchPanelState panel;
    std::vector<std::string> sent;

    void type(const std::string& text) { panel.keepReplyDraft("src/a", text); }
    void pressReturn(const std::string& text) {
        if (auto reply = sendableReply(text)) sent.push_back(*reply);
        panel.finishReply("src/a");
    }
    void cancel() { panel.finishReply("src/a"); }
};

TEST(ReplyFlowTest, ReturnSendsTheTextAsTypedAndABlankOneCancels) {
    struct Case {
        std::string typed;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"  yes  ", {"  yes  "}}, {"no", {"no"}}, {"   ", {}}, {" \t\n ", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        Field field;
        field.panel.openReply("src/a", textAction("answer"), "");
        field.type(c.typed);
        field.pressReturn(c.typed);
        EXPECT_EQ(field.sent, c.sent) << "'" << c.typed << "'";
        EXPECT_FALSE(field.panel.replyDrafts.contains("src/a")) << "'" << c.typed << "'";
        EXPECT_FALSE(field.panel.replyingKey) << "'" << c.typed << "'";
    }
}

TEST(ReplyFlowTest, DraftsFollowTheFieldAndOutliveACollapse) {
    Field field;
    field.panel.openReply("src/a", textAction("answer"), "");
    field.type("   ");
    EXPECT_EQ(field.panel.replyDrafts.at("src/a"), "   ") << "blank text is kept as typed";
    field.type("maybe");
    field.type("");
    EXPECT_FALSE(field.panel.replyDrafts.contains("src/a")) << "clearing the field drops the draft";

    field.type("later");
    field.panel.resetSelection();  // the notch collapses
    EXPECT_EQ(field.panel.replyDrafts.at("src/a"), "later");
    EXPECT_EQ(replyStartText("src/a", "", field.panel.replyDrafts), "later");
    EXPECT_EQ(replyStartText("src/a", "typed key", field.panel.replyDrafts), "typed key");
    EXPECT_EQ(replyStartText("src/b", "", field.panel.replyDrafts), "");

    field.cancel();
    EXPECT_FALSE(field.panel.replyDrafts.contains("src/a")) << "Escape drops the draft";
}

TEST(ReplyFlowTest, AnItemsTextActionOpensItsOwnFieldInTheBar) {
    const std::vector<VeskAction> actions = {textAction("answer", "42"), textAction("answer", "43")};
    NotchPanelState panel;
    panel.replyDrafts["src/a"] = "kept";
    panel.openReply("src/a", actions[1], "");
    const ActionBarState state = actionBarState("src/a", actions, panel.replyingKey, panel.replyDrafts, false);
    EXPECT_EQ(state.mode, ActionBarState::Mode::reply);
    EXPECT_EQ(state.replying, 1u);
}

TEST(ReplyFlowTest, TheBarSaysMovedOnOnlyWhenTheAnsweredActionLeftAndTextIsKept) {
    struct Case {
        const char* name;
        std::vector<VeskAction> actions;
        std::map<std::string, std::string> drafts;
        std::string replyingKey;
        ActionBarState::Mode mode;
    };
    const Case cases[] = {
        {"still there", {textAction("answer")}, {{"src/a", "hi"}}, "src/a#answer", ActionBarState::Mode::reply},
        {"gone, text kept", {textAction("other")}, {{"src/a", "hi"}}, "src/a#answer", ActionBarState::Mode::movedOn},
        {"gone, nothing typed", {textAction("other")}, {}, "src/a#answer", ActionBarState::Mode::buttons},
        {"another card's reply",
         {textAction("other")},
         {{"src/a", "hi"}},
         "src/b#answer",
         ActionBarState::Mode::buttons},
        {"a card whose id starts alike",
         {textAction("other")},
         {{"src/a", "hi"}},
         "src/ab#x",
         ActionBarState::Mode::buttons},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actionBarState("src/a", c.actions, c.replyingKey, c.drafts, false).mode, c.mode) << c.name;
}

TEST(ReplyFlowTest, TheBarLeadsWithAWordUnlessItsFirstButtonIsFilled) {
    VeskAction primary{.id = "go", .label = "Go", .role = VeskAction::Role::Primary};
    VeskAction plain{.id = "skip", .label = "Skip"};
    EXPECT_FALSE(actionBarState("c", {primary, plain}, std::nullopt, {}, false).leadsWithWord);
    EXPECT_TRUE(actionBarState("c", {primary, plain}, std::nullopt, {}, true).leadsWithWord);
    EXPECT_TRUE(actionBarState("c", {plain, primary}, std::nullopt, {}, false).leadsWithWord);
    EXPECT_FALSE(actionBarState("c", {}, std::nullopt, {}, false).leadsWithWord);
    EXPECT_FALSE(actionBarState("c", {textAction("a")}, "c#a", {}, false).leadsWithWord);
}

TEST(ReplyFlowTest, QuickChoicesNeverBecomeBarButtons) {
    VeskAction quick{.id = "q", .label = "Quick"};
    quick.quick = true;
    const std::vector<VeskAction> shown = barActions({quick, VeskAction{.id = "a"}, VeskAction{.id = "b"}});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, "a");
    EXPECT_EQ(shown[1].id, "b");
}

}  // namespace reply_flow_test
}  // namespace nimbril
