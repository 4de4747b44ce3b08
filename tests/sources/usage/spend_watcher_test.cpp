// The spend watcher over a scripted web client, memory secrets and a manual clock.
#include "app/sources/builtins/usage/spend_watcher.h"

#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/usage/api_spend.h"
#include "app/sources/builtins/usage/spend_payloads.h"
#include "app/sources/builtins/usage/usage_source.h"
#include "app/system/preferences_store.h"

#include "tests/sources/source_test_support.h"
#include "tests/sources/usage/usage_test_bench.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril::testing {
namespace spend_watcher_test {

constexpr double kStart = UsageTestBench::kStart;
using S = SpendProvider;

class SpendWatcherTest : public ::testing::Test, public UsageTestBench {
protected:
    SpendWatcherTest()
        : context(makeContext()),
          watcher(std::make_unique<SpendWatcher>(context, SpendWatcher::Ports{.web = web, .scheduler = scheduler})) {}

    void setOption(const std::string& name, std::optional<PreferenceValue> value) { store(name, value); }
    std::string address(S provider, const std::string& key) const {
        return APISpend::request(provider, key, clock.now()).url;
    }
    void answerOpenAI(int status, const std::string& key = "sk-admin-1") {
        web.answer(address(S::openai, key), HttpAnswer{status, R"({"data":[]})", HttpError::none, {}});
    }
    FakeHttpClient web;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<SpendWatcher> watcher;
};

TEST_F(SpendWatcherTest, SyncWatchesInOrderAndShowsAStoredReadingBeforeFetchingAtOnce) {
    setOption("anthropicAdminKey", std::string("sk-ant-admin01"));
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    const SpendReading stored{S::openai, {{kStart - 86400, 12.5}}, kStart - 7 * 86400};
    context->save(stored, "openai-api");
    web.holdAnswers();
    watcher->sync();
    ASSERT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(web.requests()[0].url, address(S::anthropic, "sk-ant-admin01"));
    EXPECT_EQ(web.requests()[1].url, address(S::openai, "sk-admin-1"));
    EXPECT_EQ(story("anthropic-api"), std::vector<std::string>{shown(UsagePayloads::spendLoading(S::anthropic))});
    EXPECT_EQ(story("openai-api"), std::vector<std::string>{shown(UsagePayloads::spend(stored, std::nullopt, kStart))});
    EXPECT_TRUE(watcher->isWatching(S::openai));
}

TEST_F(SpendWatcherTest, AClearedKeyRemovesTheCardAndTheStoredReading) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    ASSERT_TRUE(context->load<SpendReading>("openai-api"));
    setOption("openaiAdminKey", std::nullopt);
    watcher->keyChanged(S::openai);
    watcher->sync();
    EXPECT_FALSE(watcher->isWatching(S::openai));
    EXPECT_EQ(story("openai-api").back(), "remove");
    EXPECT_FALSE(context->load<SpendReading>("openai-api"));
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

TEST_F(SpendWatcherTest, FocusedFetchesOnlyWhenTheLastAttemptIsFiveMinutesOld) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    ASSERT_EQ(web.requests().size(), 1u);
    struct Case {
        double after;
        std::size_t requests;
    };
    for (const Case& c : {Case{240, 1}, Case{360, 2}}) {
        clock.set(kStart + c.after);
        context->demand = SourceDemand::Focused;
        watcher->demandChanged(SourceDemand::Focused);
        EXPECT_EQ(web.requests().size(), c.requests) << c.after;
    }
}

TEST_F(SpendWatcherTest, InTheBackgroundThePollComesAnIntervalAfterTheLastAttempt) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    clock.advance(600);
    context->demand = SourceDemand::Background;
    watcher->demandChanged(SourceDemand::Background);
    EXPECT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(scheduler.nextDueTime(), kStart + 1800);
    scheduler.advance(1200);
    EXPECT_EQ(web.requests().size(), 2u);
}

TEST_F(SpendWatcherTest, PausedSendsNothingAndWakingFetchesAndPolls) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    watcher->setPaused(true);
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    clock.advance(7200);
    watcher->refresh(S::openai);
    EXPECT_EQ(web.requests().size(), 1u);
    watcher->setPaused(false);
    EXPECT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
}

TEST_F(SpendWatcherTest, ARefusedKeyShowsItsCardAndALaterSuccessBringsTheSpendBack) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    const std::string spendCard = story("openai-api").back();
    answerOpenAI(401);
    watcher->refresh(S::openai);
    EXPECT_EQ(story("openai-api").back(), shown(UsagePayloads::spendUnauthorized(S::openai)));
    answerOpenAI(200);
    watcher->refresh(S::openai);
    EXPECT_EQ(story("openai-api").back(), spendCard);
}

TEST_F(SpendWatcherTest, RetryWhileAFetchRunsDoesNothing) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    web.holdAnswers();
    watcher->sync();
    ASSERT_TRUE(watcher->isFetching(S::openai));
    watcher->refresh(S::openai);
    EXPECT_EQ(web.requests().size(), 1u);
}

TEST_F(SpendWatcherTest, OnlyTemporaryFailuresAreLoggedNamingTheProviderAlone) {
    LogCapture log;
    setOption("openaiAdminKey", std::string("sk-admin-secret"));
    watcher->sync();  // no answer recorded: no connection
    EXPECT_EQ(story("openai-api").back(), shown(UsagePayloads::spendUnreachable(S::openai)));
    answerOpenAI(401, "sk-admin-secret");
    watcher->refresh(S::openai);
    EXPECT_EQ(log.messages(LogLevel::Info, "spend"), std::vector<std::string>{"spend fetch failed for openai"});
    for (const LogRecord& record : log.records) EXPECT_EQ(record.message.find("sk-admin"), std::string::npos);
}

TEST_F(SpendWatcherTest, ABudgetChangeRebuildsTheCardWithoutARequestAndAReplacedKeyFetchesAgain) {
    setOption("openaiAdminKey", std::string("sk-admin-1"));
    answerOpenAI(200);
    watcher->sync();
    setOption("openaiBudget", 100.0);
    watcher->sync();
    EXPECT_EQ(web.requests().size(), 1u);
    const SpendReading reading = *context->load<SpendReading>("openai-api");
    EXPECT_EQ(story("openai-api").back(), shown(UsagePayloads::spend(reading, 100.0, kStart)));

    web.holdAnswers();
    setOption("openaiAdminKey", std::string("sk-admin-2"));
    watcher->keyChanged(S::openai);
    ASSERT_EQ(web.requests().size(), 2u);
    EXPECT_EQ(web.requests().back().url, address(S::openai, "sk-admin-2"));
    for (double budget : {0.0, -5.0}) {
        setOption("openaiBudget", budget);
        watcher->sync();
        EXPECT_EQ(story("openai-api").back(), shown(UsagePayloads::spend(reading, std::nullopt, kStart))) << budget;
    }
}

}  // namespace spend_watcher_test
}  // namespace nimbril::testing
