// The usage source over scripted readers on a manual clock.
#include "app/sources/builtins/usage/usage_source.h"

#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtins/usage/usage_payloads.h"
#include "app/sources/builtins/usage/usage_polling.h"
#include "app/sources/builtins/usage/usage_services.h"
#include "app/system/preferences_store.h"

#include "tests/sources/source_test_support.h"
#include "tests/sources/usage/usage_test_bench.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace usage_source_test {

constexpr double kStart = UsageTestBench::kStart;

// Reads that wait until the test answers them.
class ScriptedFetcher final : public UsageFetcher {
public:
    struct Call {
        UsageProvider provider;
        std::filesystem::path tool;
        std::optional<std::string> tier;
        Done done;
    };
    void fetch(UsageProvider provider, const std::filesystem::path& tool, const std::optional<std::string>& tier,
               Done done) override {
        calls.push_back({provider, tool, tier, std::move(done)});
    }
    int count(UsageProvider provider) const {
        int n = 0;
        for (const Call& call : calls) n += call.provider == provider;
        return n;
    }
    // Answers the provider's oldest unanswered read.
    void answer(UsageProvider provider, const UsageOutcome& outcome) {
        for (Call& call : calls)
            if (call.provider == provider && call.done) {
                auto done = std::move(call.done);
                call.done = nullptr;
                done(outcome);
                return;
            }
        ADD_FAILURE() << "no read of " << rawValue(provider) << " waits";
    }
    std::vector<Call> calls;
};

class RecordingSpend final : public SpendWatching {
public:
    void sync() override { calls.push_back("sync"); }
    void keyChanged(SpendProvider provider) override { calls.push_back("key " + std::string(rawValue(provider))); }
    void demandChanged(SourceDemand) override { calls.push_back("demand"); }
    void setPaused(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void refresh(SpendProvider provider) override { calls.push_back("refresh " + std::string(rawValue(provider))); }
    void stop() override { calls.push_back("stop"); }
    bool isWatching(SpendProvider provider) const override { return watched.count(provider) > 0; }
    std::vector<std::string> calls;
    std::set<SpendProvider> watched;
};

UsageReading readingOf(UsageProvider provider, std::vector<double> fractions, double at = kStart,
                       std::optional<double> resetsAt = std::nullopt) {
    UsageReading reading{provider, std::nullopt, {}, std::nullopt, !fractions.empty(), at};
    for (double fraction : fractions)
        reading.meters.push_back(Meter{"Session", fraction, resetsAt, std::nullopt, std::nullopt, std::nullopt});
    return reading;
}

class UsageSourceTest : public ::testing::Test, public UsageTestBench {
protected:
    void start(std::set<UsageProvider> installed) {
        tools = std::move(installed);
        context = makeContext();
        UsageSource::Ports ports = this->ports(launcher);
        ports.fetcher = fetcher;
        ports.locate = [this](UsageProvider provider) -> std::optional<std::filesystem::path> {
            if (!tools.count(provider)) return std::nullopt;
            return std::filesystem::path("/tools") / rawValue(provider);
        };
        ports.readClaudeJSON = [this] { return claudeJSON; };
        ports.spend = spendShared;
        ports.signIn.baseEnvironment = Environment{{"PATH", "/usr/bin"}};
        ports.signIn.locateClaude = [this]() -> std::optional<std::filesystem::path> {
            if (!tools.count(UsageProvider::claude)) return std::nullopt;
            return std::filesystem::path("/tools/claude");
        };
        source = std::make_unique<UsageSource>(context, std::move(ports));
        source->start();
    }

    void setOption(const std::string& name, std::optional<PreferenceValue> value) {
        store(name, value);
        source->preferenceChanged(name);
    }

    std::shared_ptr<ScriptedFetcher> fetcher = std::make_shared<ScriptedFetcher>();
    FakeChildProcessLauncher launcher;
    std::shared_ptr<RecordingSpend> spendShared = std::make_shared<RecordingSpend>();
    RecordingSpend& spend = *spendShared;
    std::set<UsageProvider> tools;
    std::optional<std::string> claudeJSON;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<UsageSource> source;
};

using P = UsageProvider;

std::string phaseCard(P provider, SignInPhase phase) {
    return UsageTestBench::shown(UsagePayloads::signingIn(provider, phase));
}

TEST_F(UsageSourceTest, FirstStartWithBothAgentsMakesTwoPlansAndReadsAtOnce) {
    start({P::claude, P::codex});
    EXPECT_TRUE(source->hasPlan(P::claude));
    EXPECT_TRUE(source->hasPlan(P::codex));
    EXPECT_EQ(story("claude"), std::vector<std::string>{shown(UsagePayloads::loading(P::claude))});
    EXPECT_EQ(story("codex"), std::vector<std::string>{shown(UsagePayloads::loading(P::codex))});
    for (P other : {P::cursor, P::copilot, P::grok}) EXPECT_TRUE(story(std::string(rawValue(other))).empty());
    ASSERT_EQ(fetcher->calls.size(), 2u);
    EXPECT_EQ(fetcher->calls[0].tool, "/tools/claude");
    EXPECT_EQ(spend.calls.front(), "sync");
}

TEST_F(UsageSourceTest, WhatShowsWithoutToolsDependsOnWhatElseIsInstalled) {
    start({});
    EXPECT_EQ(story("claude"), std::vector<std::string>{shown(UsagePayloads::signInToClaude())});
    EXPECT_EQ(story("codex"), std::vector<std::string>{shown(UsagePayloads::missingTool(P::codex))});
    EXPECT_TRUE(fetcher->calls.empty());
}

TEST_F(UsageSourceTest, ClaudeAloneShowsNothingForCodexUntilASyncIsForcedForIt) {
    start({P::claude});
    EXPECT_TRUE(story("codex").empty());
    source->perform("retry", "builtin.usage/codex", std::nullopt);
    EXPECT_TRUE(story("codex").empty());
    source->perform("cancel", "builtin.usage/codex", std::nullopt);  // back to rest without a plan
    EXPECT_EQ(story("codex"), std::vector<std::string>{shown(UsagePayloads::missingTool(P::codex))});
}

TEST_F(UsageSourceTest, TurningCodexOffDropsItsPlanReadAndCardAndOnAgainStartsFromTheStoredReading) {
    start({P::claude, P::codex});
    fetcher->answer(P::codex, UsageOutcome::of(readingOf(P::codex, {0.4})));
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.1})));
    source->perform("retry", "builtin.usage/codex", std::nullopt);  // a read under way
    ASSERT_TRUE(source->isReading(P::codex));
    setOption("codex", false);
    EXPECT_FALSE(source->hasPlan(P::codex));
    EXPECT_EQ(story("codex").back(), "remove");
    const std::size_t before = story("codex").size();
    fetcher->answer(P::codex, UsageOutcome::of(readingOf(P::codex, {0.9})));
    EXPECT_EQ(story("codex").size(), before);

    setOption("codex", true);
    ASSERT_TRUE(source->hasPlan(P::codex));
    EXPECT_EQ(story("codex").back(), shown(UsagePayloads::reading(readingOf(P::codex, {0.4}), kStart)));
    EXPECT_TRUE(source->isReading(P::codex));
}

TEST_F(UsageSourceTest, AnAdminKeyChangeTellsTheWatcherBeforeTheSyncAndABudgetOnlySyncs) {
    start({});
    spend.calls.clear();
    setOption("anthropicAdminKey", std::string("sk-ant-admin01-x"));
    EXPECT_EQ(spend.calls, (std::vector<std::string>{"key anthropic", "sync"}));
    spend.calls.clear();
    setOption("openaiBudget", 100.0);
    EXPECT_EQ(spend.calls, std::vector<std::string>{"sync"});
}

TEST_F(UsageSourceTest, ClaudesCacheWinsOnlyWhenNewerThanTheStoredReading) {
    const double stored = kStart - 3600;
    struct Case {
        double cacheAt;
        bool cacheWins;
    };
    for (const Case& c : {Case{stored + 300, true}, Case{stored, false}, Case{stored - 300, false}}) {
        sent.clear();
        state = std::make_shared<MemoryDefaultsStore>();
        claudeJSON = R"({"cachedUsageUtilization":{"fetchedAtMs":)" +
                     std::to_string(static_cast<long long>(c.cacheAt * 1000)) +
                     R"(,"utilization":{"five_hour":{"utilization":50}}}})";
        start({});
        context->save(readingOf(P::claude, {0.2}, stored), "claude");
        const auto cached = source->cachedReading(P::claude);
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->fetchedAt, c.cacheWins ? c.cacheAt : stored) << c.cacheAt - stored;
        source.reset();
    }
}

// Claude Code's data file with a cached reading taken at `at` and the account's tier.
std::string claudeDataFile(double at, const std::string& tier) {
    return R"({"oauthAccount":{"userRateLimitTier":")" + tier + R"("},"cachedUsageUtilization":{"fetchedAtMs":)" +
           std::to_string(static_cast<long long>(at * 1000)) + R"(,"utilization":{"five_hour":{"utilization":50}}}})";
}

TEST_F(UsageSourceTest, ClaudesDataFileIsReadOffTheMainThreadWithTheSameResults) {
    QueuedBackgroundWork work;
    background = &work;
    claudeJSON = claudeDataFile(kStart - 60, "default_claude_max_20x");
    start({P::claude});
    // Nothing shows, reads or waits until the file has been read.
    EXPECT_TRUE(source->hasPlan(P::claude));
    EXPECT_TRUE(story("claude").empty());
    EXPECT_TRUE(fetcher->calls.empty());
    EXPECT_FALSE(source->hasTimer(P::claude));
    EXPECT_EQ(work.pending(), 1u);
    // A press meanwhile starts nothing either.
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    EXPECT_EQ(work.pending(), 1u);

    work.runAll();
    const auto cached = UsageSource::newerOf(std::nullopt, claudeJSON);
    ASSERT_TRUE(cached);
    EXPECT_EQ(story("claude"), std::vector<std::string>{shown(UsagePayloads::reading(*cached, kStart))});
    ASSERT_EQ(fetcher->calls.size(), 1u);
    EXPECT_EQ(fetcher->calls[0].tier, std::optional<std::string>("default_claude_max_20x"));
    EXPECT_TRUE(source->hasTimer(P::claude));

    // The tier is read again for each read, off the main thread; a second read waits for the first.
    fetcher->answer(P::claude, UsageOutcome::failed());
    claudeJSON = claudeDataFile(kStart - 60, "default_claude_max_5x");
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    EXPECT_EQ(fetcher->calls.size(), 1u);
    EXPECT_TRUE(source->isReading(P::claude));
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    EXPECT_EQ(work.pending(), 1u);
    work.runAll();
    ASSERT_EQ(fetcher->calls.size(), 2u);
    EXPECT_EQ(fetcher->calls[1].tier, std::optional<std::string>("default_claude_max_5x"));
}

TEST_F(UsageSourceTest, AFileReadWhoseSourceStoppedOrWhosePlanWentChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
    };
    const std::vector<Case> cases = {
        {"stopped", [this] { source->stop(); }},
        {"gone", [this] { source.reset(); }},
        {"claude off", [this] { setOption("claude", false); }},
    };
    for (const Case& c : cases) {
        QueuedBackgroundWork work;
        background = &work;
        fetcher->calls.clear();
        store("claude", std::nullopt);
        claudeJSON = claudeDataFile(kStart - 60, "t");
        start({P::claude});
        c.meanwhile();
        sent.clear();
        work.runAll();
        EXPECT_TRUE(fetcher->calls.empty()) << c.name;
        EXPECT_TRUE(story("claude").empty()) << c.name;
        source.reset();
    }
}

TEST_F(UsageSourceTest, OnlyTheNewPlansFileReadStartsIt) {
    QueuedBackgroundWork work;
    background = &work;
    claudeJSON = claudeDataFile(kStart - 120, "t");
    start({P::claude});
    setOption("claude", false);
    setOption("claude", true);
    ASSERT_EQ(work.pending(), 2u);
    sent.clear();
    // The replaced plan's read finds the older file; it starts nothing.
    work.runNext();
    EXPECT_TRUE(story("claude").empty());
    EXPECT_TRUE(fetcher->calls.empty());
    claudeJSON = claudeDataFile(kStart - 60, "t");
    work.runAll();
    const auto newer = UsageSource::newerOf(std::nullopt, claudeJSON);
    ASSERT_TRUE(newer);
    EXPECT_EQ(story("claude"), std::vector<std::string>{shown(UsagePayloads::reading(*newer, kStart))});
    EXPECT_EQ(fetcher->calls.size(), 1u);
}

TEST_F(UsageSourceTest, AReadWhoseTierArrivesAfterItsPlanWasReplacedIsDropped) {
    QueuedBackgroundWork work;
    background = &work;
    claudeJSON = claudeDataFile(kStart - 60, "t");
    start({P::claude});
    work.runAll();
    fetcher->answer(P::claude, UsageOutcome::failed());
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    ASSERT_EQ(work.pending(), 1u);
    setOption("claude", false);
    setOption("claude", true);
    // The retried read's tier arrives first: its plan is gone, and the new one is not read for it.
    work.runNext();
    EXPECT_EQ(fetcher->calls.size(), 1u);
    EXPECT_FALSE(source->isReading(P::claude));
    work.runAll();
    EXPECT_EQ(fetcher->calls.size(), 2u);
}

TEST_F(UsageSourceTest, AnOptionHoldingTextOrANumberCountsAsOn) {
    start({});
    preferences->setValue(std::string("yes"), "codex", "builtin.usage", nullptr);
    preferences->setValue(5.0, "cursor", "builtin.usage", nullptr);
    preferences->setValue(false, "grok", "builtin.usage", nullptr);
    EXPECT_EQ(source->enabled(), (std::vector<P>{P::claude, P::codex, P::cursor, P::copilot}));
}

TEST_F(UsageSourceTest, ADisplayNotificationAfterStopDoesNothing) {
    start({P::claude});
    source->stop();
    spend.calls.clear();
    events.send(SystemEvent::screensAwake);
    EXPECT_TRUE(spend.calls.empty());
    EXPECT_EQ(fetcher->calls.size(), 1u);
}

TEST(UsagePollingRules, IntervalsStretchWhileUnchanged) {
    struct Case {
        int unchanged;
        double glanceable;
        double background;
    };
    for (const Case& c : {Case{0, 300, 900}, Case{1, 600, 1800}, Case{2, 1200, 2400}, Case{7, 1200, 2400}}) {
        EXPECT_EQ(UsagePolling::interval(c.unchanged, SourceDemand::Glanceable), c.glanceable) << c.unchanged;
        EXPECT_EQ(UsagePolling::interval(c.unchanged, SourceDemand::Focused), c.glanceable) << c.unchanged;
        EXPECT_EQ(UsagePolling::interval(c.unchanged, SourceDemand::Background), c.background) << c.unchanged;
    }
}

TEST(UsagePollingRules, TheWaitRunsToTheIntervalOrJustPastAResetButNeverUnderThirtySeconds) {
    const double now = 10'000;
    struct Case {
        const char* name;
        std::optional<double> lastAttempt;
        std::optional<double> resetIn;
        double wait;
    };
    for (const Case& c :
         {Case{"read 100 s ago", now - 100, std::nullopt, 200}, Case{"reset in 60 s", now - 100, 60, 65},
          Case{"reset in 10 s", now - 100, 10, 30}, Case{"quiet two hours", now - 7200, std::nullopt, 30},
          Case{"never read", std::nullopt, std::nullopt, 300}}) {
        std::optional<UsageReading> reading;
        if (c.resetIn) reading = readingOf(P::claude, {0.5}, now, now + *c.resetIn);
        EXPECT_EQ(UsagePolling::nextWait(now, c.lastAttempt, 300, reading).seconds, c.wait) << c.name;
    }
}

TEST_F(UsageSourceTest, TheTimerSleepsUntilTheIntervalFromTheLastAttempt) {
    start({P::claude});
    clock.advance(100);
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.3})));
    EXPECT_EQ(scheduler.nextDueTime(), kStart + 300);
    scheduler.advance(199.9);
    EXPECT_EQ(fetcher->count(P::claude), 1);
    scheduler.advance(0.1);
    EXPECT_EQ(fetcher->count(P::claude), 2);
}

TEST_F(UsageSourceTest, AMeterResetShowsTheStoredReadingEmptiedThenReads) {
    start({P::claude});
    const UsageReading reading = readingOf(P::claude, {0.8}, kStart, kStart + 60);
    fetcher->answer(P::claude, UsageOutcome::of(reading));
    EXPECT_EQ(scheduler.nextDueTime(), kStart + 65);
    const std::size_t before = story("claude").size();
    scheduler.advance(65);
    ASSERT_EQ(story("claude").size(), before + 1);
    EXPECT_EQ(story("claude").back(), shown(UsagePayloads::reading(reading, kStart + 65)));
    EXPECT_NE(story("claude").back(), shown(UsagePayloads::reading(reading, kStart)));
    EXPECT_EQ(fetcher->count(P::claude), 2);
}

TEST_F(UsageSourceTest, ASecondReadIsRefusedWhileOneRuns) {
    start({P::claude});
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    EXPECT_EQ(fetcher->count(P::claude), 1);
}

TEST_F(UsageSourceTest, UnchangedCountsOnlyFractionsAndStretchesTheInterval) {
    start({P::claude});
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.1})));
    EXPECT_EQ(source->unchanged(P::claude), 0);
    const std::vector<double> intervals = {600, 1200, 1200};
    for (int i = 0; i < 3; ++i) {
        source->perform("retry", "builtin.usage/claude", std::nullopt);
        UsageReading same = readingOf(P::claude, {0.1}, kStart + i, kStart + 99999 + i);
        same.plan = "Other " + std::to_string(i);
        fetcher->answer(P::claude, UsageOutcome::of(same));
        EXPECT_EQ(source->unchanged(P::claude), i + 1);
        EXPECT_EQ(source->interval(P::claude), intervals[i]);
    }
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.2})));
    EXPECT_EQ(source->unchanged(P::claude), 0);
    EXPECT_EQ(source->interval(P::claude), 300);
}

TEST_F(UsageSourceTest, AFailedReadKeepsAShownReadingAndLogsTheProvider) {
    LogCapture log;
    start({P::claude, P::codex});
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.1})));
    const std::size_t before = story("claude").size();
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    fetcher->answer(P::claude, UsageOutcome::failed());
    EXPECT_EQ(story("claude").size(), before);
    EXPECT_TRUE(context->load<UsageReading>("claude"));
    EXPECT_TRUE(source->hasTimer(P::claude));
    fetcher->answer(P::codex, UsageOutcome::failed());
    EXPECT_EQ(story("codex").back(), shown(UsagePayloads::unreadable(P::codex)));
    EXPECT_EQ(log.messages(LogLevel::Info, "usage read failed"),
              (std::vector<std::string>{"usage read failed for claude", "usage read failed for codex"}));
}

TEST_F(UsageSourceTest, SigningOutForgetsTheStoredReading) {
    start({P::codex});
    fetcher->answer(P::codex, UsageOutcome::of(readingOf(P::codex, {0.1})));
    ASSERT_TRUE(context->load<UsageReading>("codex"));
    source->perform("retry", "builtin.usage/codex", std::nullopt);
    fetcher->answer(P::codex, UsageOutcome::signedOut());
    EXPECT_FALSE(context->load<UsageReading>("codex"));
    EXPECT_EQ(story("codex").back(), shown(UsagePayloads::signedOut(P::codex)));
}

TEST_F(UsageSourceTest, AReadingWithoutLimitsGivesWayToAWatchedSpendCardExceptCursors) {
    spend.watched = {SpendProvider::openai};
    start({P::codex, P::cursor});
    const UsageReading limitless = readingOf(P::codex, {});
    fetcher->answer(P::codex, UsageOutcome::of(limitless));
    EXPECT_EQ(story("codex").back(), "remove");
    spend.watched.clear();
    setOption("openaiAdminKey", std::nullopt);
    EXPECT_EQ(story("codex").back(), shown(UsagePayloads::reading(limitless, kStart)));
    spend.watched = {SpendProvider::openai, SpendProvider::anthropic};
    fetcher->answer(P::cursor, UsageOutcome::of(readingOf(P::cursor, {})));
    EXPECT_EQ(story("cursor").back(), shown(UsagePayloads::reading(readingOf(P::cursor, {}), kStart)));
}

TEST_F(UsageSourceTest, AsleepNoTimersRunButARunningReadStillLands) {
    start({P::claude});
    events.send(SystemEvent::screensAsleep);
    EXPECT_EQ(spend.calls.back(), "pause");
    EXPECT_FALSE(source->hasTimer(P::claude));
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.5})));
    EXPECT_EQ(story("claude").back(), shown(UsagePayloads::reading(readingOf(P::claude, {0.5}), kStart)));
    EXPECT_FALSE(source->hasTimer(P::claude));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    source->perform("retry", "builtin.usage/claude", std::nullopt);
    EXPECT_EQ(fetcher->count(P::claude), 1);

    clock.advance(120);
    events.send(SystemEvent::screensAwake);
    EXPECT_EQ(fetcher->count(P::claude), 1);  // read two minutes ago: only the timer
    EXPECT_TRUE(source->hasTimer(P::claude));
    events.send(SystemEvent::screensAsleep);
    clock.advance(600);
    events.send(SystemEvent::screensAwake);
    EXPECT_EQ(fetcher->count(P::claude), 2);
}

TEST_F(UsageSourceTest, FocusedCardsReadWhenTheLastReadIsTwoMinutesOld) {
    start({P::claude});
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.5})));
    clock.advance(119);
    context->demand = SourceDemand::Focused;
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(fetcher->count(P::claude), 1);
    clock.advance(1);
    source->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(fetcher->count(P::claude), 2);
    EXPECT_EQ(spend.calls.back(), "demand");
}

TEST_F(UsageSourceTest, SignInShowsItsPhasesTakesCodesAndASecondSignInCancelsTheFirst) {
    start({P::claude});
    source->perform("signin", "builtin.usage/claude", std::nullopt);
    ASSERT_EQ(launcher.childCount(), 1u);
    FakeChildProcessLauncher::Child& first = launcher.last();
    EXPECT_EQ(first.request().program, "/tools/claude");
    EXPECT_EQ(story("claude").back(), phaseCard(P::claude, {SignInPhase::WaitingForBrowser{true}}));
    source->perform("code", "builtin.usage/claude", std::string("abc-123\n"));
    EXPECT_EQ(first.writtenLines(), std::vector<std::string>{"abc-123"});
    source->perform("signin", "builtin.usage/claude", std::nullopt);
    EXPECT_TRUE(first.wasAskedToTerminate() || first.wasTerminated());
    EXPECT_EQ(launcher.childCount(), 2u);
    first.exit(15);
    EXPECT_TRUE(source->isSigningIn(P::claude));
}

TEST_F(UsageSourceTest, ASignInUnderWayKeepsItsCardWhateverATimersReadSays) {
    start({P::claude});
    const UsageReading reading = readingOf(P::claude, {0.3});
    fetcher->answer(P::claude, UsageOutcome::of(reading));
    source->perform("signin", "builtin.usage/claude", std::nullopt);
    const std::string waiting = phaseCard(P::claude, {SignInPhase::WaitingForBrowser{true}});
    ASSERT_EQ(story("claude").back(), waiting);
    // Four reads within the sign-in's ten minutes, each answered differently.
    const UsageOutcome outcomes[] = {UsageOutcome::of(readingOf(P::claude, {0.5})), UsageOutcome::signedOut(),
                                     UsageOutcome::failed(), UsageOutcome::of(readingOf(P::claude, {}))};
    for (const UsageOutcome& outcome : outcomes) {
        const int reads = fetcher->count(P::claude);
        scheduler.advance(UsagePolling::kFocusedStaleness);
        source->demandChanged(SourceDemand::Focused);
        ASSERT_GT(fetcher->count(P::claude), reads);
        fetcher->answer(P::claude, outcome);
        EXPECT_EQ(story("claude").back(), waiting);
    }
    EXPECT_TRUE(source->isSigningIn(P::claude));
    // Cancelled, the card shows what the plan knows now.
    source->perform("cancel", "builtin.usage/claude", std::nullopt);
    EXPECT_NE(story("claude").back(), waiting);
}

TEST_F(UsageSourceTest, AProviderTurnedOffLosesEveryCardAtOnce) {
    struct Case {
        const char* name;
        std::set<UsageProvider> installed;
        P off;
        bool signIn;  // a sign-in under way when it is turned off
    };
    const Case cases[] = {
        {"the offer to sign in to Claude", {}, P::claude, false},
        {"Needs Codex", {}, P::codex, false},
        {"a reading", {P::codex}, P::codex, false},
        {"a sign-in under way", {P::claude}, P::claude, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source.reset();
        sent.clear();
        store("claude", true);
        store("codex", true);
        start(c.installed);
        if (c.signIn) source->perform("signin", "builtin.usage/" + std::string(rawValue(c.off)), std::nullopt);
        const std::string key(rawValue(c.off));
        ASSERT_FALSE(story(key).empty());
        ASSERT_NE(story(key).back(), "remove");
        setOption(key, false);
        EXPECT_EQ(story(key).back(), "remove");
        EXPECT_FALSE(source->isSigningIn(c.off));
        EXPECT_EQ(context->liveKeys().count(key), 0u);
    }
}

TEST_F(UsageSourceTest, PlanCardsLinkToTheSetHosts) {
    settings = std::make_shared<MemoryDefaultsStore>();
    settings->set(UsageServices::kClaudeAppKey, std::string("https://claude.example/"));
    settings->set(UsageServices::kChatGPTKey, std::string("https://chat.example"));
    start({P::claude, P::codex});
    fetcher->answer(P::claude, UsageOutcome::of(readingOf(P::claude, {0.3})));
    fetcher->answer(P::codex, UsageOutcome::of(readingOf(P::codex, {0.3})));
    const auto urlOf = [this](const std::string& key) -> std::optional<std::string> {
        std::optional<std::string> url;
        for (const auto& message : sent)
            if (const auto* update = std::get_if<VeskUpdate>(&message);
                update && update->payload.id == "builtin.usage/" + key)
                url = update->payload.url;
        return url;
    };
    EXPECT_EQ(urlOf("claude"), "https://claude.example/settings/usage");
    EXPECT_EQ(urlOf("codex"), "https://chat.example/codex/settings/usage");
}

TEST_F(UsageSourceTest, CancelReturnsToTheLastReading) {
    start({P::claude});
    const UsageReading reading = readingOf(P::claude, {0.3});
    fetcher->answer(P::claude, UsageOutcome::of(reading));
    source->perform("signin", "builtin.usage/claude", std::nullopt);
    source->perform("cancel", "builtin.usage/claude", std::nullopt);
    EXPECT_FALSE(source->isSigningIn(P::claude));
    EXPECT_EQ(story("claude").back(), shown(UsagePayloads::reading(reading, kStart)));
    EXPECT_EQ(source->unchanged(P::claude), 1);
}

TEST_F(UsageSourceTest, AFinishedSignInMakesANewPlanThatReadsAtOnce) {
    start({P::claude});
    source->perform("signin", "builtin.usage/claude", std::nullopt);
    launcher.last().exit(0);
    EXPECT_FALSE(source->isSigningIn(P::claude));
    EXPECT_TRUE(source->hasPlan(P::claude));
    EXPECT_EQ(fetcher->count(P::claude), 2);
    EXPECT_EQ(story("claude").back(), shown(UsagePayloads::loading(P::claude)));
}

TEST_F(UsageSourceTest, CursorOpensItsAppAndCopilotAndGrokDoNothing) {
    start({P::cursor, P::copilot, P::grok});
    for (P provider : {P::copilot, P::grok, P::cursor})
        source->perform("signin", "builtin.usage/" + std::string(rawValue(provider)), std::nullopt);
    EXPECT_EQ(destinations.openedApps, std::vector<std::string>{UsageSource::kCursorApp});
    EXPECT_EQ(launcher.launchAttempts(), 0);
    EXPECT_FALSE(source->isSigningIn(P::copilot));
}

TEST_F(UsageSourceTest, TheKeyIsTheLastPieceOfTheCardId) {
    start({});
    source->perform("retry", "builtin.usage/openai-api", std::nullopt);
    source->perform("retry", "openai-api/anthropic-api", std::nullopt);
    source->perform("retry", "builtin.usage/openai", std::nullopt);
    EXPECT_EQ(std::vector<std::string>(spend.calls.end() - 2, spend.calls.end()),
              (std::vector<std::string>{"refresh openai", "refresh anthropic"}));
}

}  // namespace usage_source_test
}  // namespace nimbril::testing
