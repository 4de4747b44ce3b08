#include "tests/shell/shell_fixture.h"

namespace nimbril::testing {
namespace chimes_test {

class Chimes : public ShellTest {
protected:
    Chimes() { shell->observePeek(); }

    Vesk card(const std::string& id, VeskState state) const {
        Vesk made;
        made.payload.id = id;
        made.payload.title = "Build " + id;
        made.payload.state = state;
        made.source = kExtension;
        made.receivedAt = clock.now();
        return made;
    }

    Peek peek(const std::string& id, VeskState state, double until = 100) const {
        return Peek{id, state, kStart + until, std::nullopt};
    }

    // Shows these peeks as the store's and lets the shell's pass run.
    std::vector<SoundCue> show(std::optional<Peek> main, std::optional<Peek> alongside) {
        sounds.played.clear();
        std::vector<Vesk> cards;
        for (const auto& shown : {main, alongside})
            if (shown) cards.push_back(card(shown->veskID, shown->state));
        store.load(cards, main, alongside);
        scheduler.runDue();
        return sounds.played;
    }

    std::shared_ptr<Shell> shell = makeShell();
};

using Cues = std::vector<SoundCue>;

TEST_F(Chimes, ANewPeekChimesOnceAndTheSamePeekAfterAnUnrelatedChangeDoesNot) {
    EXPECT_EQ(show(peek("a", VeskState::Failure), std::nullopt), Cues{SoundCue::failure});
    EXPECT_EQ(show(peek("a", VeskState::Failure), peek("b", VeskState::Running)), Cues{});
    // A longer peek of the same card is a new peek.
    EXPECT_EQ(show(peek("a", VeskState::Failure, 200), peek("b", VeskState::Running)), Cues{SoundCue::failure});
}

TEST_F(Chimes, OnlyThePeeksCueWhenBothArriveAndAQuietPeekLeavesItToTheAlongside) {
    EXPECT_EQ(show(peek("a", VeskState::Attention), peek("b", VeskState::Success)), Cues{SoundCue::attention});
    EXPECT_EQ(show(peek("c", VeskState::Running), peek("d", VeskState::Success)), Cues{SoundCue::success});
}

TEST_F(Chimes, AnAlongsideThatBecomesTheMainPeekStaysSilent) {
    EXPECT_EQ(show(peek("a", VeskState::Running), peek("b", VeskState::Success)), Cues{SoundCue::success});
    EXPECT_EQ(show(peek("b", VeskState::Failure, 300), std::nullopt), Cues{});
}

TEST_F(Chimes, WithSoundsOffTheBookkeepingGoesOnSilently) {
    sounds.enabled = false;
    EXPECT_EQ(show(peek("a", VeskState::Failure), std::nullopt), Cues{});
    sounds.enabled = true;
    EXPECT_EQ(show(peek("a", VeskState::Failure), peek("b", VeskState::Idle)), Cues{});
    EXPECT_EQ(show(peek("c", VeskState::Success), peek("b", VeskState::Idle)), Cues{SoundCue::success});
}

TEST_F(Chimes, ChangesBeforeThePassRunAreHandledOnce) {
    store.load({card("a", VeskState::Failure)}, peek("a", VeskState::Failure), std::nullopt);
    store.load({card("b", VeskState::Success)}, peek("b", VeskState::Success), std::nullopt);
    scheduler.runDue();
    EXPECT_EQ(sounds.played, Cues{SoundCue::success});
}

TEST_F(Chimes, WhileHiddenAPeekThatNeedsAttentionIsAnnounced) {
    notches.hidden = true;
    show(peek("a", VeskState::Attention), std::nullopt);
    EXPECT_EQ(notches.hints,
              (std::vector<RecordingNotches::Hint>{{"Build a needs you", std::string("Open Nimbril to show it")}}));
    // A change of only the alongside announces the unchanged peek again.
    show(peek("a", VeskState::Attention), peek("b", VeskState::Running));
    EXPECT_EQ(notches.hints.size(), 2u);
    show(peek("c", VeskState::Success), std::nullopt);
    EXPECT_EQ(notches.hints.size(), 2u);

    hideHotKey = KeyCombo{11, KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption};
    show(peek("d", VeskState::Attention), std::nullopt);
    ASSERT_EQ(notches.hints.size(), 3u);
    EXPECT_EQ(notches.hints[2].detail, "Alt+Shift+Ctrl+B shows Nimbril");

    notches.hidden = false;
    show(peek("e", VeskState::Attention), std::nullopt);
    EXPECT_EQ(notches.hints.size(), 3u);
}

}  // namespace chimes_test
}  // namespace nimbril::testing
