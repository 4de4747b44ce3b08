// The open panel's page turn: one page drawn at a time, each leaving and coming by its own motion.
#include "app/notch/open_panel/page_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace page_turn_test {

using P = OpenPanelPage;
using Phase = PageTurn::Phase;
using Step = PageTurn::Step;

TEST(PageMotion, TheListAndTheDropGoAtOnceSearchAndQuickAddFadeTheOthersAlsoSlideUnlessMotionIsReduced) {
    struct Case {
        P page;
        PageMotion full, reduced;
    } cases[] = {
        {P::Panel, PageMotion::None, PageMotion::None},
        {P::Drop, PageMotion::None, PageMotion::None},
        {P::Search, PageMotion::Fade, PageMotion::Fade},
        {P::QuickAdd, PageMotion::Fade, PageMotion::Fade},
        {P::AllTools, PageMotion::FadeAndSlide, PageMotion::Fade},
        {P::Tool, PageMotion::FadeAndSlide, PageMotion::Fade},
        {P::Detail, PageMotion::FadeAndSlide, PageMotion::Fade},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pageMotion(c.page, false), c.full) << int(c.page);
        EXPECT_EQ(pageMotion(c.page, true), c.reduced) << int(c.page);
    }
}

// One call on the turn and what it must say after it.
struct Move {
    enum Call { Ask, Left, Came, Hold } call;
    PageTurn::Page page;
    Step step;
    Phase phase;
    // The page drawn after the call.
    std::string shown;
};

const PageTurn::Page kList{"list", P::Panel};
const PageTurn::Page kSearch{"search", P::Search};
const PageTurn::Page kTools{"tools", P::AllTools};
const PageTurn::Page kCardA{"detail:a", P::Detail};
const PageTurn::Page kCardB{"detail:b", P::Detail};
const PageTurn::Page kDrop{"drop", P::Drop};

TEST(PageTurn, APageComesOnlyOnceThePageBeforeItHasGone) {
    struct Case {
        const char* name;
        PageTurn::Page first;
        std::vector<Move> moves;
    } cases[] = {
        {"the list goes at once and search comes in that step",
         kList,
         {{Move::Ask, kSearch, Step::Come, Phase::Coming, "search"},
          {Move::Came, {}, Step::Nothing, Phase::Resting, "search"}}},
        {"search fades out before the list is there, all at once",
         kSearch,
         {{Move::Came, {}, Step::Nothing, Phase::Resting, "search"},
          {Move::Ask, kList, Step::Leave, Phase::Leaving, "search"},
          {Move::Left, {}, Step::Come, Phase::Resting, "list"}}},
        {"a page still coming leaves from where it stands",
         kList,
         {{Move::Ask, kCardA, Step::Come, Phase::Coming, "detail:a"},
          {Move::Ask, kList, Step::Leave, Phase::Leaving, "detail:a"},
          {Move::Left, {}, Step::Come, Phase::Resting, "list"}}},
        {"one card's page leaves before another's comes",
         kCardA,
         {{Move::Came, {}, Step::Nothing, Phase::Resting, "detail:a"},
          {Move::Ask, kCardB, Step::Leave, Phase::Leaving, "detail:a"},
          {Move::Left, {}, Step::Come, Phase::Coming, "detail:b"}}},
        {"pages asked while one leaves: only the last comes",
         kSearch,
         {{Move::Ask, kTools, Step::Leave, Phase::Leaving, "search"},
          {Move::Ask, kCardA, Step::Nothing, Phase::Leaving, "search"},
          {Move::Ask, kList, Step::Nothing, Phase::Leaving, "search"},
          {Move::Left, {}, Step::Come, Phase::Resting, "list"}}},
        {"the page shown, asked again, stays",
         kTools,
         {{Move::Ask, kTools, Step::Nothing, Phase::Coming, "tools"},
          {Move::Came, {}, Step::Nothing, Phase::Resting, "tools"},
          {Move::Ask, kTools, Step::Nothing, Phase::Resting, "tools"}}},
        {"the drop page goes at once and the list is there at once",
         kDrop,
         {{Move::Ask, kList, Step::Come, Phase::Resting, "list"}}},
        {"a late word that a motion ended changes nothing",
         kList,
         {{Move::Left, {}, Step::Nothing, Phase::Resting, "list"},
          {Move::Came, {}, Step::Nothing, Phase::Resting, "list"}}},
        {"a panel that goes turns no more and shows nothing come",
         kSearch,
         {{Move::Ask, kList, Step::Leave, Phase::Leaving, "search"},
          {Move::Hold, {}, Step::Nothing, Phase::Leaving, "search"},
          {Move::Left, {}, Step::Nothing, Phase::Leaving, "search"},
          {Move::Ask, kTools, Step::Nothing, Phase::Leaving, "search"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageTurn turn;
        EXPECT_EQ(turn.begin(c.first), Step::Come);
        EXPECT_EQ(turn.shown(), c.first);
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            const Move& m = c.moves[i];
            Step step = Step::Nothing;
            switch (m.call) {
                case Move::Ask:
                    step = turn.ask(m.page);
                    break;
                case Move::Left:
                    step = turn.left();
                    break;
                case Move::Came:
                    turn.came();
                    break;
                case Move::Hold:
                    turn.hold();
                    break;
            }
            EXPECT_EQ(step, m.step);
            EXPECT_EQ(turn.phase(), m.phase);
            EXPECT_EQ(turn.shown().key, m.shown);
        }
    }
}

TEST(PageTurn, AStillRenderTurnsEveryPageAtOnceAndReducedMotionOnlyFades) {
    PageTurn still;
    still.setAnimates(false);
    EXPECT_EQ(still.begin(kCardA), Step::Come);
    EXPECT_EQ(still.phase(), Phase::Resting) << "nothing comes by a motion";
    EXPECT_EQ(still.ask(kSearch), Step::Come);
    EXPECT_EQ(still.phase(), Phase::Resting);
    EXPECT_EQ(still.shown(), kSearch) << "nothing leaves by a motion";

    PageTurn reduced;
    reduced.setReducesMotion(true);
    reduced.begin(kList);
    reduced.ask(kCardA);
    EXPECT_EQ(reduced.phase(), Phase::Coming);
    EXPECT_EQ(reduced.motion(), PageMotion::Fade);
    reduced.setReducesMotion(false);
    EXPECT_EQ(reduced.motion(), PageMotion::FadeAndSlide) << "read as the motion is asked for now";
}

}  // namespace page_turn_test
}  // namespace nimbril
