#include "app/shell/demo_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include "app/model/progress_content.h"
#include "app/model/stat_content.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"

namespace nimbril::testing {
namespace demo_source_test {

double amount(const VeskPayload& payload) {
    return std::get<TypedValue::Currency>(std::get<StatContent>(payload.content.storage).value.storage).amount;
}

// Every update the store receives, as the demonstration sends it.
struct Sent {
    std::string id;
    std::int64_t seq;
    VeskPayload payload;
};

class DemoSourceTest : public ::testing::Test {
protected:
    // The store keeps only the last of quick updates; the sends are read off the payloads the
    // store applies, one tick at a time, each tick more than the coalescing window apart.
    std::vector<Sent> runTicks(int ticks) {
        std::vector<Sent> sent;
        const auto collect = [&] {
            for (const VeskPtr& card : store.vesks()) {
                const auto seen = lastSeq.find(card->id());
                if (seen != lastSeq.end() && seen->second == card->payload.seq) continue;
                lastSeq[card->id()] = card->payload.seq;
                sent.push_back({card->id(), card->payload.seq, card->payload});
            }
        };
        scheduler.runDue();
        collect();
        for (int tick = 0; tick < ticks; ++tick) {
            scheduler.advance(DemoSource::kTickSeconds);
            collect();
        }
        return sent;
    }

    static std::vector<std::int64_t> seqs(const std::vector<Sent>& sent, const std::string& id) {
        std::vector<std::int64_t> found;
        for (const Sent& one : sent)
            if (one.id == id) found.push_back(one.seq);
        return found;
    }

    ManualClock clock{1'700'000'000};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler};
    double noise = 0;
    DemoSource demo{store, clock, scheduler, [this] { return noise; }};
    std::map<std::string, std::int64_t> lastSeq;
};

TEST_F(DemoSourceTest, TheFirstCardsCarryTwoThreeAndFourAndTickOneCarriesFive) {
    demo.start();
    const std::vector<Sent> sent = runTicks(1);
    EXPECT_EQ(seqs(sent, "dev.nimbril.stripe/revenue-today"), (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(seqs(sent, "dev.nimbril.claude-code/api-refactor"), std::vector<std::int64_t>{3});
    EXPECT_EQ(seqs(sent, "dev.nimbril.calendar/next"), std::vector<std::int64_t>{4});
    EXPECT_EQ(store.vesk("dev.nimbril.stripe/revenue-today")->source.title, "Stripe");
    EXPECT_EQ(store.vesk("dev.nimbril.calendar/next")->source.color, IconTint::Red);
}

TEST_F(DemoSourceTest, TheRevenueDriftsTowardItsTargetKeepsTwentyFourPointsAndNeverGoesBelowZero) {
    demo.start();
    const std::vector<Sent> sent = runTicks(13);
    std::vector<double> values;
    for (const Sent& one : sent)
        if (one.id == "dev.nimbril.stripe/revenue-today") values.push_back(amount(one.payload));
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[1], 1240);  // 1247 + (1210 - 1247) / 5, rounded
    const VeskPtr revenue = store.vesk("dev.nimbril.stripe/revenue-today");
    const auto& series = *std::get<StatContent>(revenue->payload.content.storage).series;
    EXPECT_EQ(series.size(), 24u);  // twelve to start, twelve ticks, the first dropped at tick 13
    EXPECT_EQ(series.front(), 1203);
}

TEST_F(DemoSourceTest, ARevenueTheDrawWouldTakeBelowZeroIsSentAsZero) {
    for (const double draw : {-1e9, std::nan("")}) {
        store.removeAll("dev.nimbril.stripe");
        noise = draw;
        demo.start();
        scheduler.advance(DemoSource::kTickSeconds);
        EXPECT_EQ(amount(store.vesk("dev.nimbril.stripe/revenue-today")->payload), 0);
    }
}

TEST_F(DemoSourceTest, TheDeployIsSentSixTimesEndingInSuccess) {
    demo.start();
    const std::vector<Sent> sent = runTicks(20);
    std::vector<Sent> deploys;
    for (const Sent& one : sent)
        if (one.id == "dev.nimbril.vercel/deploy-web") deploys.push_back(one);
    ASSERT_EQ(deploys.size(), 6u);
    const std::vector<double> expected{0.29, 0.46, 0.63, 0.80, 0.97, 1.0};
    for (std::size_t i = 0; i < deploys.size(); ++i)
        EXPECT_NEAR(*std::get<ProgressContent>(deploys[i].payload.content.storage).fraction, expected[i], 1e-9);
    EXPECT_EQ(deploys.back().payload.state, VeskState::Success);
    EXPECT_EQ(deploys.front().payload.state, VeskState::Running);
}

TEST_F(DemoSourceTest, TheAgentIsSentOnlyWhenItsStateChanges) {
    demo.start();
    scheduler.runDue();
    std::vector<int> ticks;
    std::vector<VeskState> states;
    std::int64_t seen = store.vesk("dev.nimbril.claude-code/api-refactor")->payload.seq;
    for (int tick = 1; tick <= 33; ++tick) {
        scheduler.advance(DemoSource::kTickSeconds);
        const VeskPtr agent = store.vesk("dev.nimbril.claude-code/api-refactor");
        if (agent->payload.seq == seen) continue;
        seen = agent->payload.seq;
        ticks.push_back(tick);
        states.push_back(agent->payload.state);
    }
    EXPECT_EQ(ticks, (std::vector<int>{6, 9, 14, 16, 22, 25, 30, 32}));
    EXPECT_EQ(states.front(), VeskState::Attention);
    EXPECT_EQ(states[2], VeskState::Success);
}

TEST_F(DemoSourceTest, StartingAgainLeavesOneRun) {
    demo.start();
    scheduler.advance(4);  // one tick: the revenue carries 5
    store.removeAll("dev.nimbril.stripe");
    demo.start();  // a fresh count: 2, then 5 at its first tick
    scheduler.advance(3);
    // A second run still going would have sent the revenue with 6 by now.
    EXPECT_EQ(store.vesk("dev.nimbril.stripe/revenue-today")->payload.seq, 5);
    scheduler.advance(3);
    EXPECT_EQ(store.vesk("dev.nimbril.stripe/revenue-today")->payload.seq, 6);
}

}  // namespace demo_source_test
}  // namespace nimbril::testing
