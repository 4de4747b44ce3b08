// The usage source against fake claude and codex programs in a temporary home, on the Qt loop.
#include "app/platform/clock.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/network/curl_http_client.h"
#include "app/base/sha256.h"
#include "app/sources/builtins/usage/claude_install_script.h"
#include "app/sources/builtins/usage/spend_payloads.h"
#include "app/sources/builtins/usage/spend_watcher.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/qt_scheduler.h"
#include "app/platform/scheduling/qt_background_work.h"
#include "app/sources/builtins/usage/usage_payloads.h"
#include "app/sources/builtins/usage/usage_source.h"

#include "tests/platform/loopback_http_server.h"
#include "tests/sources/usage/usage_test_bench.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <string>

namespace nimbril::testing {
namespace usage_source_qt_test {

namespace fs = std::filesystem;

class UsageSourceQtTest : public TempFolderTest {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    fs::path program(const std::string& name, const std::string& body) const {
        const fs::path file = folder / "bin" / name;
        writeText(file, "#!/bin/sh\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
        return file;
    }

    std::unique_ptr<UsageSource> start() {
        context = bench.makeContext();
        const Environment environment = {{"PATH", "/usr/bin:/bin"}};
        UsageSource::Ports ports = bench.ports(launcher);
        ports.fetcher = std::make_shared<AgentUsageFetcher>(RemoteUsage::Ports{.web = web,
                                                                               .processes = launcher,
                                                                               .scheduler = scheduler,
                                                                               .clock = clock,
                                                                               .home = folder,
                                                                               .environment = environment,
                                                                               .hosts = {},
                                                                               .background = bench.atOnce,
                                                                               .databases = bench.noDatabases});
        ports.locate = [this](UsageProvider provider) -> std::optional<fs::path> {
            const fs::path file = folder / "bin" / rawValue(provider);
            return readsThroughCLI(provider) && fs::exists(file) ? std::optional<fs::path>(file) : std::nullopt;
        };
        ports.signIn.baseEnvironment = environment;
        auto source = std::make_unique<UsageSource>(context, std::move(ports));
        source->start();
        return source;
    }

    bool cardShows(const std::string& key, const std::string& line) {
        return runEvents(20, [&] {
            const auto story = bench.story(key);
            return !story.empty() && story.back() == line;
        });
    }

    UsageTestBench bench;
    LinuxChildProcessLauncher launcher;  // outlives every child handle below
    SystemClock clock;
    QtScheduler scheduler{clock};
    FakeHttpClient web;
    std::shared_ptr<SourceContext> context;
};

TEST_F(UsageSourceQtTest, CodexIsReadAndClaudeSignsInWithAPastedCode) {
    // Codex answers the four requests of a read; its limits put the session at 20 %.
    program("codex",
            "while read line; do case \"$line\" in\n"
            "*rateLimits/read*) echo '{\"id\":2,\"result\":{\"rateLimits\":{\"primary\":{\"usedPercent\":20,"
            "\"windowDurationMins\":300}}}}';;\n"
            "*account/read*) echo '{\"id\":3,\"result\":{\"account\":{\"type\":\"chatgpt\",\"planType\":\"plus\"}}}';"
            " exit 0;;\n"
            "esac; done");
    // Claude's sign-in waits for the pasted code and keeps it where the test can see it.
    program("claude", "if [ \"$1\" = auth ] && [ \"$2\" = login ]; then read code; echo \"$code\" > \"" +
                          (folder / "code").string() + "\"; exit 0; fi\nexit 1");
    auto source = start();
    ASSERT_TRUE(runEvents(20, [&] {
        const auto story = bench.story("codex");
        return story.size() >= 2;
    }));
    const auto codex = bench.story("codex");
    EXPECT_EQ(codex.front(), UsageTestBench::shown(UsagePayloads::loading(UsageProvider::codex)));
    EXPECT_NE(codex.back(), UsageTestBench::shown(UsagePayloads::unreadable(UsageProvider::codex)));
    ASSERT_TRUE(context->load<UsageReading>("codex"));
    EXPECT_EQ(context->load<UsageReading>("codex")->meters.front().fraction, 0.2);

    source->perform("signin", "builtin.usage/claude", std::nullopt);
    ASSERT_TRUE(cardShows("claude", UsageTestBench::shown(UsagePayloads::signingIn(
                                        UsageProvider::claude, {SignInPhase::WaitingForBrowser{true}}))));
    source->perform("code", "builtin.usage/claude", std::string("  pasted-code\n"));
    ASSERT_TRUE(runEvents(20, [&] { return !source->isSigningIn(UsageProvider::claude); }));
    EXPECT_EQ(readText(folder / "code"), "pasted-code\n");
    EXPECT_TRUE(source->hasPlan(UsageProvider::claude));
    // The new plan's first read runs the fake once more; it ends before the source stops.
    ASSERT_TRUE(runEvents(20, [&] { return !source->isReading(UsageProvider::claude); }));
    source->stop();
}

TEST_F(UsageSourceQtTest, ClaudesDataFileIsReadOnAWorkerWithTheSameResults) {
    // Claude Code in its own place under the home folder, answering the usage request.
    const fs::path claude = folder / ".local/bin/claude";
    fs::create_directories(claude.parent_path());
    writeText(claude,
              "#!/bin/sh\nread request\necho '{\"type\":\"control_response\",\"response\":{"
              "\"request_id\":\"nimbril-usage\",\"subtype\":\"success\",\"response\":{"
              "\"subscription_type\":\"max\",\"rate_limits\":{\"five_hour\":{\"utilization\":40}}}}}'\n");
    ::chmod(claude.c_str(), 0755);
    // Its data file: the account's tier, and a cached reading from a minute ago.
    const double cachedAt = std::floor(bench.clock.now()) - 60;
    writeText(folder / ".claude.json",
              R"({"oauthAccount":{"userRateLimitTier":"default_claude_max_20x"},"cachedUsageUtilization":)"
              R"({"fetchedAtMs":)" +
                  std::to_string(static_cast<long long>(cachedAt * 1000)) +
                  R"(,"utilization":{"five_hour":{"utilization":25}}}})");
    for (const char* other : {"codex", "cursor", "copilot", "grok"}) bench.store(other, false);
    QtBackgroundWork work;
    bench.background = &work;
    bench.web = &web;
    bench.processes = &launcher;
    context = bench.makeContext();
    UsageSource source(context,
                       UsageSource::defaultPorts(context, bench.platform(), folder, {{"PATH", "/usr/bin:/bin"}}));
    source.start();
    // Nothing shows before the worker has read the file; then the cached reading, then the read's.
    EXPECT_TRUE(bench.story("claude").empty());
    ASSERT_TRUE(runEvents(20, [&] {
        const auto stored = context->load<UsageReading>("claude");
        return stored && stored->plan == "Max 20x";
    }));
    const auto cached = UsageSource::newerOf(std::nullopt, readText(folder / ".claude.json"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->fetchedAt, cachedAt);
    const auto story = bench.story("claude");
    ASSERT_EQ(story.size(), 2u);
    EXPECT_EQ(story.front(), UsageTestBench::shown(UsagePayloads::reading(*cached, bench.clock.now())));
    EXPECT_EQ(context->load<UsageReading>("claude")->meters.front().fraction, 0.4);
    source.stop();
}

TEST_F(UsageSourceQtTest, AnOpenAIAdminKeyAgainstTheFixtureServerShowsTheSpendCard) {
    LoopbackHttpServer server;
    const double today = std::floor(clock.now() / 86400) * 86400;
    server.route("/v1/organization/costs",
                 {200,
                  {{"Content-Type", "application/json"}},
                  R"({"data":[{"start_time":)" + std::to_string(static_cast<long long>(today)) +
                      R"(,"results":[{"amount":{"value":"12.5"}}]}]})"});
    CurlHttpClient client;
    context = bench.makeContext();
    bench.store("openaiAdminKey", std::string("sk-admin-fixture"));
    SpendWatcher watcher(context, {.web = client, .scheduler = bench.scheduler},
                         {{SpendProvider::openai, server.url("")}});
    watcher.sync();
    ASSERT_TRUE(runEvents(20, [&] { return !watcher.isFetching(SpendProvider::openai); }));
    const auto reading = context->load<SpendReading>("openai-api");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->days, (std::vector<SpendReading::Day>{{today, 12.5}}));
    EXPECT_EQ(bench.story("openai-api").back(),
              UsageTestBench::shown(UsagePayloads::spend(*reading, std::nullopt, clock.now())));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received().front().header("Authorization"), "Bearer sk-admin-fixture");
    watcher.stop();
}

TEST_F(UsageSourceQtTest, TheInstallScriptFromTheFixtureRunsOnlyWithItsDigest) {
    LoopbackHttpServer server;
    const std::string script = "#!/bin/bash\necho installed\n";
    server.route("/install.sh", {200, {}, script});
    CurlHttpClient client;
    struct Case {
        std::string digest;
        bool handedOver;
    };
    for (const Case& c : {Case{sha256Hex(script), true}, Case{sha256Hex("tampered"), false}}) {
        std::optional<std::optional<fs::path>> result;
        fetchInstallScript(client, {server.url("/install.sh"), c.digest},
                           [&result](std::optional<fs::path> file) { result = file; });
        ASSERT_TRUE(runEvents(20, [&result] { return result.has_value(); }));
        EXPECT_EQ(result->has_value(), c.handedOver);
        if (*result) {
            EXPECT_EQ(readText(**result), script);
            fs::remove_all((*result)->parent_path());
        }
    }
}

}  // namespace usage_source_qt_test
}  // namespace nimbril::testing
