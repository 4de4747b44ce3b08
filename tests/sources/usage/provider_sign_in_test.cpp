// Sign-in flows over scripted children on a manual clock.
#include "app/sources/builtins/usage/provider_sign_in.h"

#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"
#include "app/sources/builtins/usage/codex_usage.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/temp_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace provider_sign_in_test {

std::string describe(const SignInPhase& phase) {
    if (const auto* waiting = std::get_if<SignInPhase::WaitingForBrowser>(&phase.value))
        return waiting->acceptsCode ? "browser with code" : "browser";
    if (const auto* failed = std::get_if<SignInPhase::Failed>(&phase.value)) return "failed: " + failed->message;
    return "installing";
}

class ProviderSignInTest : public ::testing::Test {
protected:
    void begin(UsageProvider provider, std::optional<std::filesystem::path> tool) {
        ProviderSignIn::Environment environment;
        environment.baseEnvironment = nimbril::Environment{{"PATH", "/usr/bin"}};
        environment.open = [this](const std::string& address) {
            opened.push_back(address);
            return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
        };
        environment.locateClaude = [this] { return installedClaude; };
        environment.installScript = [this](std::function<void(std::optional<std::filesystem::path>)> done) {
            done(installScript);
        };
        signIn = std::make_unique<ProviderSignIn>(
            launcher, scheduler, provider, std::move(tool), environment,
            [this](const SignInPhase& phase) { phases.push_back(describe(phase)); }, [this] { ++finished; });
    }
    FakeChildProcessLauncher::Child& child() { return launcher.last(); }
    void codexSays(const std::string& line) { child().output(line + "\n"); }

    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher launcher;
    std::optional<std::filesystem::path> installedClaude;
    std::optional<std::filesystem::path> installScript;
    std::unique_ptr<ProviderSignIn> signIn;
    std::vector<std::string> phases;
    std::vector<std::string> opened;
    int finished = 0;
};

TEST_F(ProviderSignInTest, ProvidersWithoutAFlowReportTheStartThenTheirSentence) {
    struct Case {
        UsageProvider provider;
        std::optional<std::filesystem::path> tool;
        const char* first;
        const char* last;
    };
    for (const Case& c :
         {Case{UsageProvider::cursor, "/db", "browser", "failed: Open Cursor to renew its sign-in"},
          Case{UsageProvider::copilot, "/gh", "browser", "failed: Run gh auth login in Terminal to sign in"},
          Case{UsageProvider::grok, "/auth", "browser", "failed: Run grok login in Terminal to sign in"},
          Case{UsageProvider::codex, std::nullopt, "installing", "failed: Install Codex first"}}) {
        phases.clear();
        begin(c.provider, c.tool);
        EXPECT_EQ(phases, (std::vector<std::string>{c.first, c.last})) << rawValue(c.provider);
    }
    EXPECT_EQ(launcher.launchAttempts(), 0);
}

TEST_F(ProviderSignInTest, ClaudeSignsInAndTakesOneTrimmedCodeLine) {
    begin(UsageProvider::claude, "/opt/claude");
    EXPECT_EQ(phases, std::vector<std::string>{"browser with code"});
    EXPECT_EQ(child().request().arguments, (std::vector<std::string>{"auth", "login", "--claudeai"}));
    for (const char* code : {" \n\t", "  abc\ndef \r\n"}) signIn->submit(code);
    EXPECT_EQ(child().writtenLines(), std::vector<std::string>{"abcdef"});
    child().exit(0);
    EXPECT_EQ(finished, 1);
    signIn->submit("late");
    EXPECT_EQ(child().writtenLines().size(), 1u);
}

TEST_F(ProviderSignInTest, ClaudeEndingBadlyOrNotStartingFails) {
    begin(UsageProvider::claude, "/opt/claude");
    child().exit(1);
    EXPECT_EQ(phases.back(), "failed: Sign-in didn’t finish");
    launcher.setLaunchFailure("no such file");
    begin(UsageProvider::claude, "/opt/claude");
    EXPECT_EQ(phases.back(), "failed: Couldn’t start Claude Code");
    EXPECT_EQ(finished, 0);
}

TEST_F(ProviderSignInTest, AMissingClaudeIsInstalledFromTheCheckedScriptThenSignsIn) {
    installScript = "/tmp/nimbril-install-x/install.sh";
    installedClaude = "/home/someone/.local/bin/claude";
    begin(UsageProvider::claude, std::nullopt);
    EXPECT_EQ(child().request().program, "/bin/bash");
    EXPECT_EQ(child().request().arguments, std::vector<std::string>{"/tmp/nimbril-install-x/install.sh"});
    FakeChildProcessLauncher::Child& installer = child();
    installer.exit(0);
    EXPECT_EQ(phases, (std::vector<std::string>{"installing", "browser with code"}));
    EXPECT_EQ(child().request().program, "/home/someone/.local/bin/claude");
    // The installer's session is gone: a late report of it changes nothing.
    child().exit(0);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProviderSignInTest, TheInstallScriptIsRemovedOnceItCannotRunAnyMore) {
    struct Case {
        const char* name;
        std::function<void()> after;  // what happens once the script is handed over
    };
    const Case cases[] = {
        {"the run ends", [this] { child().exit(0); }},
        {"the run fails", [this] { child().exit(1); }},
        {"cancelled while it runs", [this] { signIn->cancel(); }},
        {"the sign-in is dropped", [this] { signIn.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder temp;
        const auto folder = temp / "nimbril-install-abc123";
        installScript = temp.write("nimbril-install-abc123/install.sh", "echo hi\n");
        installedClaude = "/home/someone/.local/bin/claude";
        begin(UsageProvider::claude, std::nullopt);
        ASSERT_EQ(child().request().arguments, std::vector<std::string>{installScript->string()});
        EXPECT_TRUE(std::filesystem::exists(*installScript));
        c.after();
        EXPECT_FALSE(std::filesystem::exists(*installScript));
        EXPECT_FALSE(std::filesystem::exists(folder));
    }

    // Cancelled while the script downloaded: it never runs and goes at once.
    testing::TempFolder temp;
    const auto script = temp.write("nimbril-install-late/install.sh", "echo hi\n");
    std::function<void(std::optional<std::filesystem::path>)> held;
    const int attempts = launcher.launchAttempts();
    ProviderSignIn::Environment environment;
    environment.installScript = [&](std::function<void(std::optional<std::filesystem::path>)> done) {
        held = std::move(done);
    };
    signIn = std::make_unique<ProviderSignIn>(
        launcher, scheduler, UsageProvider::claude, std::nullopt, environment, [](const SignInPhase&) {}, [] {});
    ASSERT_TRUE(held);
    signIn->cancel();
    held(script);
    EXPECT_FALSE(std::filesystem::exists(script));
    EXPECT_EQ(launcher.launchAttempts(), attempts);
}

TEST_F(ProviderSignInTest, AnInstallWithoutAScriptOrWithoutClaudeAfterwardsFails) {
    begin(UsageProvider::claude, std::nullopt);
    EXPECT_EQ(phases.back(), "failed: Couldn’t install Claude Code");
    EXPECT_EQ(launcher.launchAttempts(), 0);
    installScript = "/tmp/script.sh";
    begin(UsageProvider::claude, std::nullopt);
    child().exit(0);
    EXPECT_EQ(phases.back(), "failed: Couldn’t install Claude Code");
}

TEST_F(ProviderSignInTest, CodexOpensTheLoginPageAndFinishesOnItsCompletion) {
    begin(UsageProvider::codex, "/opt/codex");
    EXPECT_EQ(child().request().arguments, std::vector<std::string>{"app-server"});
    EXPECT_EQ(child().writtenLines(),
              (std::vector<std::string>{std::string(CodexUsage::kRequests[0]), std::string(CodexUsage::kRequests[1]),
                                        R"({"id":2,"method":"account/login/start","params":{"type":"chatgpt"}})"}));
    signIn->submit("code");  // only Claude takes codes
    EXPECT_EQ(child().writtenLines().size(), 3u);
    codexSays(R"({"id":1,"result":{}})");
    codexSays(R"({"id":2,"result":{"loginId":"L1","authUrl":"https://auth.example/login"}})");
    EXPECT_EQ(opened, std::vector<std::string>{"https://auth.example/login"});
    codexSays(R"({"method":"account/login/completed","params":{"loginId":"other","success":true}})");
    EXPECT_EQ(finished, 0);
    codexSays(R"({"method":"account/login/completed","params":{"loginId":"L1","success":true}})");
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(child().isInputClosed());
    child().exit(0);
    EXPECT_EQ(phases, std::vector<std::string>{"browser"});
}

TEST_F(ProviderSignInTest, CodexCompletionBeforeItsAnswerCountsWhateverItsId) {
    begin(UsageProvider::codex, "/opt/codex");
    codexSays(R"({"method":"account/login/completed","params":{"loginId":"any","success":true}})");
    EXPECT_EQ(finished, 1);
}

TEST_F(ProviderSignInTest, CodexFailuresHaveTheirSentences) {
    struct Case {
        const char* line;  // none: Codex exits
        const char* phase;
    };
    for (const Case& c :
         {Case{R"({"id":2,"result":{"loginId":"L","authUrl":"file:///etc/passwd"}})",
               "failed: Couldn’t start signing in"},
          Case{R"({"id":2,"result":{"authUrl":"https://a.example"}})", "failed: Couldn’t start signing in"},
          Case{R"({"method":"account/login/completed","params":{"success":false}})", "failed: Sign-in didn’t finish"},
          Case{nullptr, "failed: Sign-in didn’t finish"}}) {
        begin(UsageProvider::codex, "/opt/codex");
        if (c.line)
            codexSays(c.line);
        else
            child().exit(1);
        EXPECT_EQ(phases.back(), c.phase) << (c.line ? c.line : "exit");
        EXPECT_TRUE(!child().isRunning() || child().wasAskedToTerminate() || child().wasTerminated());
    }
    launcher.setLaunchFailure("no such file");
    begin(UsageProvider::codex, "/opt/codex");
    EXPECT_EQ(phases.back(), "failed: Couldn’t start Codex");
}

TEST_F(ProviderSignInTest, ACancelledFlowReportsNothingMore) {
    begin(UsageProvider::claude, "/opt/claude");
    signIn->cancel();
    EXPECT_TRUE(child().wasAskedToTerminate() || child().wasTerminated());
    child().exit(15);
    EXPECT_EQ(phases, std::vector<std::string>{"browser with code"});
    EXPECT_EQ(finished, 0);
}

}  // namespace provider_sign_in_test
}  // namespace nimbril
