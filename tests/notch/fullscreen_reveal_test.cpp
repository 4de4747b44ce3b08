#include "app/notch/fullscreen_reveal.h"

#include <gtest/gtest.h>

#include <vector>

namespace nimbril {
namespace fullscreen_reveal_test {

struct Move {
    double downward;
    double at;
    double distance;
};

TEST(FullscreenRevealDescent, RunsOfDownwardMoves) {
    const std::vector<std::vector<Move>> runs = {
        // 3, 2 and 2 points down 10 ms apart add up; a move up or sideways ends the run.
        {{3, 0.00, 3}, {2, 0.01, 5}, {2, 0.02, 7}, {-1, 0.03, 0}},
        {{3, 0.00, 3}, {2, 0.01, 5}, {0, 0.02, 0}},
        // A pause longer than 80 ms starts a new run at the current move.
        {{3, 0.00, 3}, {2, 0.01, 5}, {4, 0.11, 4}},
        // Exactly 80 ms still continues.
        {{3, 0.00, 3}, {2, 0.08, 5}},
        // The first move ever starts a run.
        {{5, 10.0, 5}},
    };
    for (const auto& run : runs) {
        FullscreenReveal::Descent descent;
        for (const Move& move : run) {
            descent.record(move.downward, move.at);
            EXPECT_DOUBLE_EQ(descent.distance, move.distance) << "move at " << move.at;
            EXPECT_EQ(descent.lastMove, move.at);
        }
    }
}

TEST(FullscreenRevealDescent, ResetForgetsTheRun) {
    FullscreenReveal::Descent descent;
    descent.record(9, 1);
    descent.reset();
    EXPECT_EQ(descent, FullscreenReveal::Descent{});
    descent.record(2, 1.01);
    EXPECT_DOUBLE_EQ(descent.distance, 2);
}

TEST(FullscreenRevealZone, ReadsAreReusedBrieflyForTheSameScreen) {
    ManualClock clock(100);
    std::vector<std::uint32_t> reads;
    FullscreenReveal reveal(clock, [&](const ScreenInfo& screen) -> std::optional<Rect> {
        reads.push_back(screen.id);
        return screen.id == 1 ? std::optional<Rect>(Rect{0, 0, 1440, 52}) : std::nullopt;
    });
    const ScreenInfo first{1, {0, 0, 1440, 900}, {}, std::nullopt, true};
    const ScreenInfo second{2, {1440, 0, 1920, 1080}, {}, std::nullopt, false};

    EXPECT_EQ(reveal.revealedZone(first), (Rect{0, 0, 1440, 52}));
    clock.advance(0.1);
    EXPECT_EQ(reveal.revealedZone(first), (Rect{0, 0, 1440, 52}));
    EXPECT_EQ(reads, (std::vector<std::uint32_t>{1}));

    // Another screen replaces the single entry, so the first is read again afterwards.
    EXPECT_EQ(reveal.revealedZone(second), std::nullopt);
    EXPECT_EQ(reveal.revealedZone(first), (Rect{0, 0, 1440, 52}));
    EXPECT_EQ(reads, (std::vector<std::uint32_t>{1, 2, 1}));

    // An entry 0.15 s old is stale.
    clock.advance(0.15);
    reveal.revealedZone(first);
    EXPECT_EQ(reads, (std::vector<std::uint32_t>{1, 2, 1, 1}));
}

TEST(FullscreenRevealZone, NoReaderRevealsNothing) {
    ManualClock clock;
    FullscreenReveal reveal(clock, nullptr);
    EXPECT_EQ(reveal.revealedZone(ScreenInfo{1, {0, 0, 800, 600}, {}, std::nullopt, true}), std::nullopt);
}

}  // namespace fullscreen_reveal_test
}  // namespace nimbril
