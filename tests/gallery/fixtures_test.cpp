#include <gtest/gtest.h>

#include "app/gallery/fixture_slots.h"
#include "app/gallery/fixtures.h"
#include "app/model/progress_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril {
namespace fixtures_test {

constexpr double kNow = 1781000000;

std::vector<std::string> actionIDs(const VeskPayload& payload) {
    std::vector<std::string> ids;
    for (const VeskAction& action : payload.actions) ids.push_back(action.id);
    return ids;
}

TEST(GalleryFixtures, RevenueKeepsItsReferenceAndEndsTheDefaultSeriesAtTheValue) {
    const VeskPayload plain = Fixtures::revenue(1300, std::nullopt, kNow);
    const auto* stat = plain.content.as<StatContent>();
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(stat->reference, TypedValue::currency(1190, "USD"));
    EXPECT_EQ(stat->value, TypedValue::currency(1300, "USD"));
    ASSERT_TRUE(stat->series);
    EXPECT_EQ(stat->series->size(), 12u);
    EXPECT_EQ(stat->series->back(), 1300);
    EXPECT_EQ(plain.staleAfter, kNow + 600);
    EXPECT_EQ(plain.emittedAt, kNow);
    EXPECT_EQ(plain.seq, 1);

    const VeskPayload given = Fixtures::revenue(5, std::vector<double>{1, 2, 3}, kNow);
    EXPECT_EQ(given.content.as<StatContent>()->series, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(given.content.as<StatContent>()->reference, TypedValue::currency(1190, "USD"));
}

TEST(GalleryFixtures, AgentsSpeakAndActByState) {
    struct Case {
        VeskState state;
        const char* subtitle;
        std::vector<std::string> actions;
        bool ended;
    };
    const std::vector<Case> cases = {
        {VeskState::Idle, "Waiting for your next prompt", {"focus", "reply"}, false},
        {VeskState::Running, "Running test suite", {"focus", "stop"}, false},
        {VeskState::Attention, "Clean and rebuild? `rm -rf build/ && npm run build`", {"approve", "deny"}, false},
        {VeskState::Stalled, "No progress for 6 minutes", {"focus", "stop"}, false},
        {VeskState::Success, "Done · 14 files changed, all tests passing", {"focus", "reply"}, true},
        {VeskState::Failure, "Exited with an error after 3 retries", {"focus", "reply"}, true},
        {VeskState::Stale, "Running test suite", {"focus", "reply"}, false},
        {VeskState::Offline, "Running test suite", {"focus", "reply"}, false},
        {VeskState::Empty, "Running test suite", {"focus", "reply"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.state)));
        const VeskPayload payload = Fixtures::agent(c.state, "api-refactor", std::nullopt, 12, kNow);
        EXPECT_EQ(payload.id, "dev.nimbril.claude-code/api-refactor");
        EXPECT_EQ(payload.title, "api-refactor");
        EXPECT_EQ(payload.subtitle, c.subtitle);
        EXPECT_EQ(actionIDs(payload), c.actions);
        const auto* session = payload.content.as<SessionContent>();
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->startedAt, kNow - 720);
        EXPECT_EQ(session->endedAt.has_value(), c.ended);
        // A given subtitle holds in every state.
        EXPECT_EQ(Fixtures::agent(c.state, "k", std::string("Mine"), 1, kNow).subtitle, "Mine");
    }
    const VeskPayload idle = Fixtures::agent(VeskState::Idle, "k", std::nullopt, 1, kNow);
    EXPECT_EQ(idle.actions[1].placeholder, "What’s next?");
    EXPECT_EQ(idle.actions[1].input, VeskAction::Input::Text);
    EXPECT_EQ(Fixtures::agent(VeskState::Running, "k", std::nullopt, 1, kNow).actions[1].role,
              VeskAction::Role::Destructive);
}

TEST(GalleryFixtures, AMeetingAtOneMinuteWantsAttentionAndAtOneAndAHalfWaits) {
    EXPECT_EQ(Fixtures::meeting(1, kNow).state, VeskState::Attention);
    EXPECT_EQ(Fixtures::meeting(0, kNow).state, VeskState::Attention);
    EXPECT_EQ(Fixtures::meeting(1.5, kNow).state, VeskState::Idle);
    const VeskPayload meeting = Fixtures::meeting(12, kNow);
    const auto* countdown = meeting.content.as<CountdownContent>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->target, kNow + 720);
    EXPECT_EQ(countdown->startedAt, kNow - 1800);
    EXPECT_EQ(actionIDs(meeting), std::vector<std::string>{"join"});
}

TEST(GalleryFixtures, ADeployIsDoneOnlyOnSuccessAndRunsAgainstAnEstimateOnlyWhileRunning) {
    const auto progress = [](std::optional<double> fraction, VeskState state) {
        return *Fixtures::deploy(fraction, state, kNow).content.as<ProgressContent>();
    };
    const ProgressContent success = progress(0.2, VeskState::Success);
    EXPECT_EQ(success.fraction, 1.0);
    EXPECT_EQ(success.step, "Ready");
    EXPECT_FALSE(success.eta);
    const ProgressContent running = progress(0.62, VeskState::Running);
    EXPECT_EQ(running.fraction, 0.62);
    EXPECT_EQ(running.step, "Building");
    EXPECT_EQ(running.eta, kNow + 48);
    EXPECT_EQ(running.startedAt, kNow - 94);
    EXPECT_FALSE(progress(std::nullopt, VeskState::Stalled).fraction);
    EXPECT_FALSE(progress(0.5, VeskState::Stalled).eta);
    EXPECT_EQ(Fixtures::deploy(0.5, VeskState::Failure, kNow).subtitle, "Build failed: Type error in app/page.tsx");
}

TEST(GalleryFixtures, TheBitcoinCardsShareASeriesThatStopsShortOfTheValue) {
    const VeskPayload alertCard = Fixtures::priceAlert(kNow);
    const VeskPayload priceCard = Fixtures::btc(kNow);
    const auto* alert = alertCard.content.as<StatContent>();
    const auto* price = priceCard.content.as<StatContent>();
    ASSERT_TRUE(alert && price);
    EXPECT_EQ(alert->series, price->series);
    EXPECT_EQ(alert->series->back(), 64912);
    EXPECT_EQ(alert->value, TypedValue::currency(64912.4, "USD"));
    EXPECT_EQ(actionIDs(Fixtures::priceAlert(kNow)), (std::vector<std::string>{"view", "delete"}));
    EXPECT_TRUE(Fixtures::btc(kNow).actions.empty());
    EXPECT_EQ(Fixtures::latency(kNow).content.as<StatContent>()->upIsGood, false);
}

TEST(GalleryFixtures, EveryLayoutPairsSixLayoutsWithTheirSources) {
    const auto pairs = Fixtures::everyLayout(kNow);
    std::vector<Layout> layouts;
    std::vector<std::string> sources;
    for (const auto& [payload, source] : pairs) {
        layouts.push_back(payload.layout());
        sources.push_back(source.id);
    }
    EXPECT_EQ(layouts, (std::vector<Layout>{Layout::Session, Layout::Stat, Layout::Progress, Layout::List,
                                            Layout::Score, Layout::Countdown}));
    EXPECT_EQ(sources,
              (std::vector<std::string>{"dev.nimbril.claude-code", "dev.nimbril.stripe", "dev.nimbril.vercel",
                                        "dev.nimbril.github", "dev.nimbril.football", "dev.nimbril.calendar"}));
    EXPECT_EQ(pairs[4].second.color, std::nullopt);
    EXPECT_EQ(pairs[2].second.color, IconTint::White);
}

// The one sample directory, which the notch's scenes search and the settings gallery's browser lists.
TEST(GalleryFixtures, TheDirectorysThreeListings) {
    const std::vector<DirectoryListing> listings = GalleryFixtures::directory();
    ASSERT_EQ(listings.size(), 3u);
    const char* titles[] = {"Gas Prices", "Shopify Orders", "Hex Color"};
    for (std::size_t i = 0; i < listings.size(); ++i) {
        const DirectoryListing& listing = listings[i];
        EXPECT_EQ(listing.title, titles[i]);
        EXPECT_EQ(listing.version, "1.2.0");
        EXPECT_TRUE(listing.isAcceptable("https://github.com/")) << listing.file;
        // Each in its own author's space, never the application's.
        EXPECT_NE(listing.id.rfind("dev.nimbril.", 0), 0u) << listing.id;
    }
    EXPECT_EQ(listings[0].file,
              "https://github.com/ada-lund/nimbril-gas/releases/download/v1.2.0/Gas%20Prices.nimbril");
    EXPECT_EQ(listings[2].tools, (std::vector<std::string>{"Hex Color"}));
    EXPECT_EQ(listings[2].permissions, std::nullopt);
}

}  // namespace fixtures_test
}  // namespace nimbril
