#include <gtest/gtest.h>

#include "app/sources/vesk_draft.h"

namespace nimbril {
namespace vesk_draft_test {

std::vector<Fact> facts(int count) {
    std::vector<Fact> list;
    for (int i = 0; i < count; ++i) list.push_back({"Fact " + std::to_string(i), TypedValue::number(i)});
    return list;
}

VeskAction action(std::string id, bool quick = false) {
    VeskAction made;
    made.id = std::move(id);
    made.label = made.id;
    if (quick) made.quick = true;
    return made;
}

std::vector<std::string> ids(const std::vector<VeskAction>& actions) {
    std::vector<std::string> list;
    for (const auto& a : actions) list.push_back(a.id);
    return list;
}

VeskDraft sampleDraft() {
    VeskDraft draft;
    draft.key = "next";
    draft.state = VeskState::Running;
    draft.title = "Stand-up";
    draft.subtitle = "in 5 min";
    draft.icon = "calendar";
    draft.content = messageStatContent();
    draft.url = "https://example.com/join";
    draft.staleAfter = 2000;
    return draft;
}

TEST(VeskDraftTest, PayloadCarriesTheSharedFieldsOfEveryBuiltinCard) {
    VeskDraft draft = sampleDraft();
    const VeskPayload payload = draft.payload("builtin.calendar", 7, 1000.5);
    EXPECT_EQ(payload.v, 1);
    EXPECT_EQ(payload.id, "builtin.calendar/next");
    EXPECT_EQ(payload.seq, 7);
    EXPECT_EQ(payload.emittedAt, 1000.5);
    EXPECT_EQ(payload.staleAfter, 2000);
    EXPECT_EQ(payload.relay, VeskPayload::Relay::Deny);
    EXPECT_EQ(payload.state, VeskState::Running);
    EXPECT_EQ(payload.title, "Stand-up");
    EXPECT_EQ(payload.subtitle, "in 5 min");
    EXPECT_EQ(payload.icon, "calendar");
    EXPECT_EQ(payload.content, LayoutContent(messageStatContent()));
    EXPECT_EQ(payload.url, "https://example.com/join");
    EXPECT_EQ(payload.short_, std::nullopt);
    EXPECT_FALSE(payload.quiet);
}

TEST(VeskDraftTest, FactsAreCutToFourAndActionsByTheModelsCap) {
    struct Case {
        int facts;
        std::vector<VeskAction> actions;
        std::size_t expectedFacts;
        std::vector<std::string> expectedActions;
    };
    const Case cases[] = {
        {5, {}, 4, {}},
        {4, {}, 4, {}},
        {0, {}, 0, {}},
        {1,
         {action("a"), action("q1", true), action("b"), action("c"), action("d"), action("e"), action("q2", true),
          action("f")},
         1,
         {"a", "b", "c", "d", "q1", "q2"}},
    };
    for (const auto& c : cases) {
        VeskDraft draft = sampleDraft();
        draft.facts = facts(c.facts);
        draft.actions = c.actions;
        const VeskPayload fromDraft = draft.payload("builtin.test", 1, 0);
        EXPECT_EQ(fromDraft.facts.size(), c.expectedFacts);
        EXPECT_EQ(ids(fromDraft.actions), c.expectedActions);
        if (!fromDraft.facts.empty()) {
            EXPECT_EQ(fromDraft.facts.front().label, "Fact 0");
        }

        ShownVesk shown{VeskState::Idle,      "Shown",        std::nullopt, std::nullopt,
                        messageStatContent(), facts(c.facts), c.actions,    "5m"};
        const VeskPayload fromShown = shown.payload("builtin.test/x", 10.0);
        EXPECT_EQ(fromShown.facts.size(), c.expectedFacts);
        EXPECT_EQ(ids(fromShown.actions), c.expectedActions);
    }
}

TEST(ShownVeskTest, GalleryPayloadHasSequenceOneNoAddressAndItsShortText) {
    const ShownVesk shown{VeskState::Success, "Done", "now", "checkmark", messageStatContent(), {}, {}, "ok"};
    const VeskPayload payload = shown.payload("builtin.timer/focus", 42.0);
    EXPECT_EQ(payload.id, "builtin.timer/focus");
    EXPECT_EQ(payload.seq, 1);
    EXPECT_EQ(payload.emittedAt, 42.0);
    EXPECT_EQ(payload.url, std::nullopt);
    EXPECT_EQ(payload.staleAfter, std::nullopt);
    EXPECT_EQ(payload.short_, "ok");
    EXPECT_EQ(payload.relay, VeskPayload::Relay::Deny);
    EXPECT_FALSE(payload.quiet);
}

TEST(VeskDraftTest, DraftsDifferingOnlyInStaleTimeAreNotEqual) {
    VeskDraft other = sampleDraft();
    EXPECT_EQ(other, sampleDraft());
    other.staleAfter = 2001;
    EXPECT_NE(other, sampleDraft());
}

TEST(VeskDraftTest, MessageContentIsAnEmptyTextStatWithNothingElse) {
    const StatContent message = messageStatContent();
    EXPECT_EQ(message.value, TypedValue::text(""));
    EXPECT_FALSE(message.reference || message.series || message.period || message.upIsGood);
}

}  // namespace vesk_draft_test
}  // namespace nimbril
