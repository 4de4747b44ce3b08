#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/manual_scheduler.h"
#include "app/render/layouts/note/note_draft.h"

namespace nimbril {
namespace note_draft_test {

struct Page {
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    NoteDraft draft{scheduler, "start"};
    std::vector<std::string> sent;

    Page() {
        draft.onSend = [this](const std::string& text) { sent.push_back(text); };
        draft.onChange = [] {};
    }
};

TEST(NoteDraftTest, TypingSendsOnceSixTenthsOfASecondAfterTheLastKey) {
    Page page;
    std::string text = "start";
    for (int key = 0; key < 30; ++key) {
        text += "x";
        page.draft.edit(text);
        page.scheduler.advance(0.2);
        EXPECT_TRUE(page.sent.empty()) << "after key " << key;
    }
    page.scheduler.advance(0.39);
    EXPECT_TRUE(page.sent.empty());
    page.scheduler.advance(0.02);
    EXPECT_EQ(page.sent, std::vector<std::string>{text});
    page.scheduler.advance(5);
    EXPECT_EQ(page.sent.size(), 1u);
}

TEST(NoteDraftTest, TypingAndDeletingWithinTheDelaySendsNothing) {
    Page page;
    page.draft.edit("startx");
    page.scheduler.advance(0.3);
    page.draft.edit("start");
    page.scheduler.advance(2);
    EXPECT_TRUE(page.sent.empty());
}

TEST(NoteDraftTest, StoppingSendsAtOnceAndThePendingSaveDoesNotSendAgain) {
    Page page;
    page.draft.startWriting();
    page.draft.edit("start more");
    EXPECT_TRUE(page.draft.isSavePending());
    EXPECT_TRUE(page.draft.stopWriting());
    EXPECT_EQ(page.sent, std::vector<std::string>{"start more"});
    EXPECT_FALSE(page.draft.isSavePending());
    page.scheduler.advance(2);
    EXPECT_EQ(page.sent.size(), 1u);
    // Stopping again, as Escape after the focus went, sends nothing twice.
    EXPECT_FALSE(page.draft.stopWriting());
    EXPECT_EQ(page.sent.size(), 1u);
    EXPECT_FALSE(page.draft.isWriting());
}

TEST(NoteDraftTest, TheProducersTextIsAdoptedOnlyWhileNothingIsUnsent) {
    struct Case {
        const char* name;
        bool typesFirst;
        std::string arriving;
        std::string draftAfter;
        std::vector<std::string> sentAfterDelay;
    };
    const Case cases[] = {
        {"adopted, and its own save finds nothing to send", false, "from producer", "from producer", {}},
        {"the same text changes nothing", false, "start", "start", {}},
        {"ignored while the person has unsent edits", true, "from producer", "start typed", {"start typed"}},
    };
    for (const Case& c : cases) {
        Page page;
        if (c.typesFirst) page.draft.edit("start typed");
        page.draft.adopt(c.arriving);
        EXPECT_EQ(page.draft.draft(), c.draftAfter) << c.name;
        page.scheduler.advance(1);
        EXPECT_EQ(page.sent, c.sentAfterDelay) << c.name;
    }
}

TEST(NoteDraftTest, AProducerThatRewritesTheSavedTextIsShown) {
    Page page;
    page.draft.edit("a long text");
    page.scheduler.advance(1);
    ASSERT_EQ(page.sent.size(), 1u);
    page.draft.adopt("a long");
    EXPECT_EQ(page.draft.draft(), "a long");
    page.scheduler.advance(1);
    EXPECT_EQ(page.sent.size(), 1u);
}

TEST(NoteDraftTest, TheCopiedMarkLastsOnePointTwoSecondsAndFollowsTheLatestCopy) {
    Page page;
    page.draft.markCopied(0);
    page.scheduler.advance(1.0);
    EXPECT_EQ(page.draft.copiedLine(), 0);
    page.draft.markCopied(12);
    page.scheduler.advance(0.5);
    // The first copy's time is up, but the mark moved on.
    EXPECT_EQ(page.draft.copiedLine(), 12);
    page.scheduler.advance(0.71);
    EXPECT_FALSE(page.draft.copiedLine().has_value());
}

}  // namespace note_draft_test
}  // namespace nimbril
