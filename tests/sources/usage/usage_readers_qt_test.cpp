// The exchange, the session and the web readers over real children (small shell scripts in a
// temporary home) and a loopback server, on the Qt event loop; Cursor's database through the
// program's own reader, SQLite in the module it loads on the first read.
#include "app/integrations/agent_exchange.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/database/lazy_database_reader.h"
#include "app/platform/network/curl_http_client.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/qt_scheduler.h"
#include "app/sources/builtins/usage/cli_session.h"
#include "app/sources/builtins/usage/copilot_usage.h"
#include "app/sources/builtins/usage/cursor_usage.h"
#include "app/sources/builtins/usage/grok_usage.h"

#include "tests/app/program_modules.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/process_ended.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace nimbril {
namespace usage_readers_qt_test {

namespace fs = std::filesystem;
using std::chrono::steady_clock;
using testing::processEnded;
using testing::readText;
using Kind = UsageOutcome::Kind;

double secondsSince(steady_clock::time_point start) {
    return std::chrono::duration<double>(steady_clock::now() - start).count();
}

class UsageReadersQtTest : public testing::TempFolderTest {
protected:
    static void SetUpTestSuite() { testing::ensureCoreApplication(); }

    // A fake program in the temporary home: it records its arguments, environment and standard
    // input beside itself, then runs `body`.
    fs::path program(const std::string& name, const std::string& body) const {
        const fs::path file = folder / "bin" / name;
        testing::writeText(file, "#!/bin/sh\nR=\"" + (folder / name).string() +
                                     "\"\nprintf '%s\\n' \"$@\" > \"$R.args\"\nenv > \"$R.env\"\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
        return file;
    }

    Result<AgentCLI::Lines, AgentCLI::ExchangeError> exchange(const fs::path& executable, std::size_t needed,
                                                              double timeout = 20) {
        AgentCLI::Exchange request;
        request.executable = executable;
        request.arguments = {"serve", "two words"};
        request.requests = {"{\"id\":1}", "{\"id\":2}"};
        request.timeoutSeconds = timeout;
        request.baseEnvironment = environment;
        request.isComplete = [this, needed](const AgentCLI::Lines& lines) {
            shown.push_back(lines);
            return lines.size() >= needed;
        };
        std::optional<Result<AgentCLI::Lines, AgentCLI::ExchangeError>> result;
        AgentCLI::exchange(launcher, scheduler, std::move(request), [&result](auto answer) { result = answer; });
        EXPECT_TRUE(testing::runEvents(30, [&result] { return result.has_value(); }));
        return result.value_or(AgentCLI::ExchangeError{true, "no result"});
    }

    // How a session ended that was cancelled while its child ran `trap <onTerm> TERM`.
    struct Cancelled {
        pid_t pid = -1;
        std::optional<int> status;
        double secondsToEnd = 0;  // from the cancel to the reported exit
    };

    Cancelled cancelRunningSession(const std::string& onTerm) {
        const fs::path agent = program("child", "trap '" + onTerm + "' TERM\necho $$\nwhile :; do sleep 0.05; done");
        auto heard = std::make_shared<std::vector<std::string>>();
        auto result = std::make_shared<Cancelled>();
        CLISession session(launcher, scheduler, agent, {}, environment);
        const auto started = session.start(
            60, [heard](const std::string& line) { heard->push_back(line); },
            [result](int status) { result->status = status; });
        EXPECT_TRUE(started.ok());
        EXPECT_TRUE(testing::runEvents(20, [heard] { return !heard->empty(); }));
        if (heard->empty()) return *result;
        result->pid = std::stoi(heard->front());
        const auto cancelled = steady_clock::now();
        session.cancel();
        EXPECT_TRUE(testing::runEvents(20, [result] { return result->status.has_value(); }));
        result->secondsToEnd = secondsSince(cancelled);
        return *result;
    }

    // The readers' ports over the real web and programs, with the temporary home.
    RemoteUsage::Ports remotePorts(const DatabaseReader& databases) {
        return {.web = web,
                .processes = launcher,
                .scheduler = scheduler,
                .clock = clock,
                .home = folder,
                .environment = environment,
                .hosts = {},
                .background = atOnce,
                .databases = databases};
    }

    Environment environment = {{"PATH", "/usr/bin:/bin"}, {"LANG", "C"}};
    SystemClock clock;
    QtScheduler scheduler{clock};
    LinuxChildProcessLauncher launcher;
    CurlHttpClient web;
    testing::LoopbackHttpServer server;
    std::vector<AgentCLI::Lines> shown;
    InlineBackgroundWork atOnce;
    NoDatabaseReader noDatabases;
};

TEST_F(UsageReadersQtTest, AnExchangeWritesItsRequestsAndSeesAnAnswerOnlyOnceItsLineIsWhole) {
    const fs::path agent = program("agent",
                                   "head -n 2 > \"$R.stdin\"\n"
                                   "printf '{\"id\":'; sleep 0.3; printf '1}\\n\\n'; printf '{\"id\":2}\\n'");
    const auto result = exchange(agent, 2);
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result.value(), (AgentCLI::Lines{"{\"id\":1}", "{\"id\":2}"}));
    for (const AgentCLI::Lines& lines : shown)
        for (const std::string& line : lines) EXPECT_TRUE(line == "{\"id\":1}" || line == "{\"id\":2}") << line;
    EXPECT_EQ(readText(folder / "agent.stdin"), "{\"id\":1}\n{\"id\":2}\n");
    EXPECT_EQ(readText(folder / "agent.args"), "serve\ntwo words\n");
    const std::string env = readText(folder / "agent.env");
    EXPECT_NE(env.find("PATH=" + (folder / "bin").string() + ":/usr/local/bin:/usr/bin:/bin\n"), std::string::npos);
    EXPECT_NE(env.find("DISABLE_AUTOUPDATER=1\n"), std::string::npos);
}

TEST_F(UsageReadersQtTest, ChildrenThatEndWithoutAnAnswerNameTheirStatus) {
    struct Case {
        const char* body;
        const char* message;
    };
    for (const Case& c : {Case{"exit 2", "exited with status 2"}, Case{"kill -KILL $$", "exited with status 9"},
                          Case{"printf 'no line feed'; exit 0", "exited with status 0"}}) {
        const auto result = exchange(program("silent", c.body), 1);
        ASSERT_FALSE(result.ok()) << c.body;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST_F(UsageReadersQtTest, ALaunchErrorReachesTheCallerUnchanged) {
    const fs::path plain = folder / "bin/plain";
    testing::writeText(plain, "not a program");
    ChildProcessRequest direct{plain, {}, environment};
    const std::string expected = launcher.launch(direct, {}).failure;
    ASSERT_FALSE(expected.empty());
    const auto result = exchange(plain, 1);
    ASSERT_FALSE(result.ok());
    EXPECT_FALSE(result.error().launched);
    EXPECT_EQ(result.error().message, expected);
}

TEST_F(UsageReadersQtTest, AChildThatAnswersAndLingersIsTermedThenKilledAndItsLinesStand) {
    const fs::path stubborn = program("stubborn", "trap '' TERM\necho $$\nwhile :; do sleep 0.1; done");
    const auto start = steady_clock::now();
    const auto result = exchange(stubborn, 1);
    const double elapsed = secondsSince(start);
    ASSERT_TRUE(result.ok()) << result.error().message;
    ASSERT_EQ(result.value().size(), 1u);
    EXPECT_GE(elapsed, AgentCLI::kLingerSeconds + ChildProcess::kKillGraceSeconds - 0.2);
    EXPECT_LT(elapsed, 15);
    EXPECT_TRUE(processEnded(std::stoi(result.value().front())));
}

TEST_F(UsageReadersQtTest, ASessionDeliversEveryLineThenTheExit) {
    const fs::path agent = program("talker", "printf 'one\\n\\nerr\\n' ; printf 'bad \\377\\n' >&2; printf 'last'");
    std::vector<std::string> events;
    CLISession session(launcher, scheduler, agent, {}, environment);
    ASSERT_TRUE(session
                    .start(
                        60, [&events](const std::string& line) { events.push_back(line); },
                        [&events](int status) { events.push_back("exit " + std::to_string(status)); })
                    .ok());
    ASSERT_TRUE(testing::runEvents(20, [&events] { return !events.empty() && events.back().rfind("exit", 0) == 0; }));
    EXPECT_EQ(events, (std::vector<std::string>{"one", "", "err", "bad \xEF\xBF\xBD", "last", "exit 0"}));
}

TEST_F(UsageReadersQtTest, CancellingASessionKillsAChildThatIgnoresSigtermTwoSecondsLater) {
    const Cancelled ended = cancelRunningSession("");
    ASSERT_GT(ended.pid, 0);
    EXPECT_GE(ended.secondsToEnd, ChildProcess::kKillGraceSeconds - 0.2);
    EXPECT_EQ(ended.status, SIGKILL);
    EXPECT_TRUE(processEnded(ended.pid));
}

// Starts `sleep` as a child of this test with process id `pid`, when the system lets the test
// choose the next id; none otherwise.
std::optional<pid_t> spawnSleeperWithId(pid_t pid) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::ofstream last("/proc/sys/kernel/ns_last_pid");
        if (!(last << (pid - 1) << std::flush)) return std::nullopt;
        last.close();
        pid_t child = 0;
        char program[] = "/bin/sleep";
        char seconds[] = "6";
        char* argv[] = {program, seconds, nullptr};
        if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
        if (child == pid) return child;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return std::nullopt;
}

TEST_F(UsageReadersQtTest, ADelayedKillNeverReachesAProcessThatReusedTheId) {
    // The child ends on SIGTERM at once; the SIGKILL its cancel arranged is due two seconds later.
    const Cancelled ended = cancelRunningSession("exit 0");
    const pid_t old = ended.pid;
    ASSERT_GT(old, 0);
    EXPECT_EQ(ended.status, 0);
    ASSERT_TRUE(testing::runEvents(5, [old] { return processEnded(old) && ::kill(old, 0) != 0; }));
    const auto reused = spawnSleeperWithId(old);
    if (!reused) GTEST_SKIP() << "this system does not let a test choose the next process id";
    testing::runEvents(ChildProcess::kKillGraceSeconds + 1);
    int waited = 0;
    EXPECT_EQ(::waitpid(*reused, &waited, WNOHANG), 0) << "the process that reused the id was ended";
    ::kill(*reused, SIGKILL);
    ::waitpid(*reused, &waited, 0);
    EXPECT_TRUE(WIFSIGNALED(waited) && WTERMSIG(waited) == SIGKILL);
}

TEST_F(UsageReadersQtTest, CopilotReadsWithTheTokenGhPrints) {
    const fs::path gh = program("gh", "echo gho_fixture_token");
    server.route("/copilot_internal/user",
                 {200,
                  {{"Content-Type", "application/json"}},
                  R"({"copilot_plan":"individual","quota_snapshots":{"chat":{"entitlement":300,"remaining":75}}})"});
    RemoteUsage::Ports ports = remotePorts(noDatabases);
    ports.hosts.githubAPI = server.url("");
    std::optional<UsageOutcome> outcome;
    RemoteUsage::copilot(ports, gh, 7, [&outcome](UsageOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(testing::runEvents(30, [&outcome] { return outcome.has_value(); }));
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->plan, "Pro");
    EXPECT_EQ(outcome->value->meters.front().fraction, 0.75);
    EXPECT_EQ(readText(folder / "gh.args"), "auth\ntoken\n");
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received().front().header("Authorization"), "token gho_fixture_token");
    EXPECT_EQ(server.received().front().header("Accept"), "application/json");
    EXPECT_EQ(server.received().front().header("X-GitHub-Api-Version"), "2025-04-01");
}

TEST_F(UsageReadersQtTest, GrokRenewsThroughItsCommandLineAndAsksBothServices) {
    const fs::path auth = folder / "grok-home/auth.json";
    testing::writeText(auth, R"({"accounts.x.ai":{"key":"stale","expires_at":1}})");
    fs::create_directories(folder / ".grok/bin");
    const fs::path cli = program("grok", "printf '%s' '{\"accounts.x.ai\":{\"key\":\"fresh\"}}' > \"" + auth.string() +
                                             "\"\necho 'Default model: grok'");
    fs::rename(cli, folder / ".grok/bin/grok");
    server.route("/v1/billing", {200, {}, R"({"config":{"creditUsagePercent":25}})"});
    server.route("/v1/settings", {200, {}, R"({"subscription_tier_display":"SuperGrok"})"});
    RemoteUsage::Ports ports = remotePorts(noDatabases);
    ports.hosts.grokAPI = server.url("");
    std::optional<UsageOutcome> outcome;
    RemoteUsage::grok(ports, auth, clock.now(), [&outcome](UsageOutcome o) { outcome = std::move(o); });
    ASSERT_TRUE(testing::runEvents(30, [&outcome] { return outcome.has_value(); }));
    ASSERT_EQ(outcome->kind, Kind::reading);
    EXPECT_EQ(outcome->value->plan, "SuperGrok");
    EXPECT_EQ(readText(folder / "grok.args"), "models\n");
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[0].target, "/v1/billing?format=credits");
    EXPECT_EQ(server.received()[0].header("Authorization"), "Bearer fresh");
    EXPECT_EQ(server.received()[1].header("x-xai-token-auth"), "xai-grok-cli");
}

TEST_F(UsageReadersQtTest, CursorSendsItsCookieAndKeepsNoneTheServerSets) {
    const fs::path database = folder / ".config/Cursor/User/globalStorage/state.vscdb";
    fs::create_directories(database.parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    // {"sub":"github|u1"} as the payload.
    const std::string token = "h.eyJzdWIiOiJnaXRodWJ8dTEifQ.s";
    const std::string sql =
        "CREATE TABLE ItemTable (key TEXT, value BLOB); INSERT INTO ItemTable VALUES "
        "('cursorAuth/accessToken', '" +
        token + "')";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    server.route("/api/usage-summary",
                 {200,
                  {{"Set-Cookie", "tracker=1; Path=/"}},
                  R"({"membershipType":"pro","individualUsage":{"plan":{"totalPercentUsed":42}}})"});
    // One test of the program (each runs in a process of its own), so the module is not yet mapped.
    const LazyDatabaseReader databases(NIMBRIL_MODULES);
    EXPECT_FALSE(testing::mapsProgramModule("nimbril-database.so"));
    RemoteUsage::Ports ports = remotePorts(databases);
    ports.hosts.cursorWeb = server.url("");
    for (int read = 0; read < 2; ++read) {
        std::optional<UsageOutcome> outcome;
        RemoteUsage::cursor(ports, database, clock.now(), [&outcome](UsageOutcome o) { outcome = std::move(o); });
        ASSERT_TRUE(testing::runEvents(30, [&outcome] { return outcome.has_value(); }));
        ASSERT_EQ(outcome->kind, Kind::reading);
        EXPECT_EQ(outcome->value->plan, "Pro");
    }
    EXPECT_TRUE(testing::mapsProgramModule("nimbril-database.so")) << "the program's module read the database";
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(server.received()[1].header("Cookie"), "WorkosCursorSessionToken=u1%3A%3A" + token);
}

}  // namespace usage_readers_qt_test
}  // namespace nimbril
