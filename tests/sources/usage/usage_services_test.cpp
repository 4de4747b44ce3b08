// The services' addresses from the application's settings, and where the source's own ports take
// them: the readers, the spend watcher, the installer and the sign-in's pages.
#include "app/sources/builtins/usage/usage_services.h"

#include "app/platform/database/fake_database_reader.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/web_page_notice.h"
#include "app/sources/builtins/usage/spend_watching.h"
#include "app/sources/builtins/usage/usage_source.h"

#include "tests/sources/usage/usage_test_bench.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace nimbril::testing {
namespace usage_services_test {

using S = UsageServices;

const std::string kDigest(64, 'a');

// Every address of the services as one list, in a fixed order.
std::vector<std::string> addressesOf(const UsageServices& services) {
    return {services.hosts.cursorWeb,
            services.hosts.githubAPI,
            services.hosts.grokAPI,
            services.hosts.grokSignInHost,
            services.apiAddresses.at(SpendProvider::openai),
            services.apiAddresses.at(SpendProvider::anthropic),
            services.pages.openAIPlatform,
            services.pages.anthropicConsole,
            services.installer.endpoint,
            services.installer.digest,
            services.pages.claudeApp,
            services.pages.claudeProduct,
            services.pages.chatApp,
            services.pages.openAIDevelopers,
            services.pages.cursorSite,
            services.pages.codeHost,
            services.pages.codeHostCLI,
            services.pages.grokApp,
            services.pages.grokCompany};
}

const std::vector<std::string_view> kKeys = {S::kCursorWebKey,
                                             S::kGitHubAPIKey,
                                             S::kGrokAPIKey,
                                             S::kGrokSignInHostKey,
                                             S::kOpenAIAPIKey,
                                             S::kAnthropicAPIKey,
                                             S::kOpenAICostsKey,
                                             S::kAnthropicCostsKey,
                                             S::kClaudeInstallerKey,
                                             S::kClaudeInstallerDigestKey,
                                             S::kClaudeAppKey,
                                             S::kClaudeSiteKey,
                                             S::kChatGPTKey,
                                             S::kOpenAIDevelopersKey,
                                             S::kCursorSiteKey,
                                             S::kGitHubKey,
                                             S::kGitHubCLIKey,
                                             S::kGrokAppKey,
                                             S::kXAIKey};

TEST(UsageServicesFromSettings, UnsetGivesThePublicServicesAndNoDigest) {
    const std::vector<std::string> defaults = {"https://cursor.com",
                                               "https://api.github.com",
                                               "https://api.x.ai",
                                               "accounts.x.ai",
                                               "https://api.openai.com",
                                               "https://api.anthropic.com",
                                               "https://platform.openai.com",
                                               "https://console.anthropic.com",
                                               "https://claude.ai/install.sh",
                                               "",
                                               "https://claude.ai",
                                               "https://claude.com",
                                               "https://chatgpt.com",
                                               "https://developers.openai.com",
                                               "https://cursor.com",
                                               "https://github.com",
                                               "https://cli.github.com",
                                               "https://grok.com",
                                               "https://x.ai"};
    EXPECT_EQ(addressesOf(UsageServices::from(nullptr)), defaults);
    MemoryDefaultsStore empty;
    EXPECT_EQ(addressesOf(UsageServices::from(&empty)), defaults);
}

TEST(UsageServicesFromSettings, EachSetServiceIsTheOneUsed) {
    const std::vector<std::string> set = {"https://cursor.example",
                                          "https://git.example/api/v3",
                                          "http://127.0.0.1:8123",
                                          "signin.grok.example",
                                          "https://openai.example",
                                          "https://anthropic.example",
                                          "https://costs.openai.example",
                                          "https://costs.anthropic.example",
                                          "https://mirror.example/claude/install.sh",
                                          kDigest,
                                          "https://claude.example",
                                          "https://claude-site.example",
                                          "https://chat.example",
                                          "https://developers.example",
                                          "https://cursor-site.example",
                                          "https://git.example",
                                          "https://cli.git.example",
                                          "https://grok.example",
                                          "https://xai.example"};
    MemoryDefaultsStore settings;
    for (std::size_t i = 0; i < kKeys.size(); ++i) settings.set(kKeys[i], set[i]);
    EXPECT_EQ(addressesOf(UsageServices::from(&settings)), set);
}

TEST(UsageServicesFromSettings, ASettingThatIsNoServiceGivesTheDefault) {
    struct Case {
        std::string_view key;
        std::string value;
        std::function<std::string(const UsageServices&)> field;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {S::kCursorWebKey, "http://cursor.example", [](const S& s) { return s.hosts.cursorWeb; }, "https://cursor.com"},
        {S::kOpenAIAPIKey, "file:///etc/passwd", [](const S& s) { return s.apiAddresses.at(SpendProvider::openai); },
         "https://api.openai.com"},
        {S::kAnthropicCostsKey, "javascript:alert(1)", [](const S& s) { return s.pages.anthropicConsole; },
         "https://console.anthropic.com"},
        {S::kClaudeInstallerKey, "http://installer.example/install.sh", [](const S& s) { return s.installer.endpoint; },
         "https://claude.ai/install.sh"},
        {S::kGrokSignInHostKey, "evil host/path", [](const S& s) { return s.hosts.grokSignInHost; }, "accounts.x.ai"},
        {S::kGrokSignInHostKey, "", [](const S& s) { return s.hosts.grokSignInHost; }, "accounts.x.ai"},
        // Spaces around are dropped; a closing "/" too, since the readers add their paths.
        {S::kGitHubAPIKey, " https://git.example/ ", [](const S& s) { return s.hosts.githubAPI; },
         "https://git.example"},
        {S::kGrokSignInHostKey, " SignIn.Grok.Example ", [](const S& s) { return s.hosts.grokSignInHost; },
         "signin.grok.example"},
        // A digest is 64 hex digits, in either case; anything else is none, and nothing installs.
        {S::kClaudeInstallerDigestKey, std::string(64, 'F'), [](const S& s) { return s.installer.digest; },
         std::string(64, 'f')},
        {S::kClaudeInstallerDigestKey, "abc", [](const S& s) { return s.installer.digest; }, ""},
        {S::kClaudeInstallerDigestKey, std::string(64, 'g'), [](const S& s) { return s.installer.digest; }, ""},
    };
    for (const Case& c : cases) {
        MemoryDefaultsStore settings;
        settings.set(c.key, c.value);
        EXPECT_EQ(c.field(UsageServices::from(&settings)), c.expected) << c.key << " = " << c.value;
    }
}

// The source's own ports over a context with the application's settings, a fake web client and
// the notice of opened pages.
class UsageDefaultPortsTest : public ::testing::Test, public UsageTestBench {
protected:
    UsageSource::Ports ports(std::map<std::string_view, std::string> values) {
        settings = std::make_shared<MemoryDefaultsStore>();
        for (const auto& [key, value] : values) settings->set(key, value);
        web = &client;
        processes = &launcher;
        webPages = &notice;
        context = makeContext();
        return UsageSource::defaultPorts(context, platform(), home.path(), {{"PATH", "/nowhere"}});
    }

    FakeHttpClient client;
    FakeChildProcessLauncher launcher;
    WebPageNotice notice;
    TempFolder home;
    std::shared_ptr<SourceContext> context;
};

TEST_F(UsageDefaultPortsTest, TheSpendWatcherAsksTheSetAPIHostAndLinksToTheSetCostPage) {
    for (const bool set : {true, false}) {
        sent.clear();
        UsageSource::Ports made = set ? ports({{S::kOpenAIAPIKey, "https://openai.example"},
                                               {S::kOpenAICostsKey, "https://costs.openai.example"}})
                                      : ports({});
        store("openaiAdminKey", std::string("sk-admin-1"));
        const std::size_t before = client.requests().size();
        made.spend->sync();
        ASSERT_EQ(client.requests().size(), before + 1) << set;
        const std::string expected = set ? "https://openai.example/" : "https://api.openai.com/";
        EXPECT_EQ(client.requests().back().url.rfind(expected, 0), 0u) << client.requests().back().url;
        ASSERT_FALSE(sent.empty());
        const auto* card = std::get_if<VeskUpdate>(&sent.front());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->payload.url, set ? "https://costs.openai.example/usage" : "https://platform.openai.com/usage");
        made.spend->stop();
        store("openaiAdminKey", std::nullopt);
    }
}

TEST_F(UsageDefaultPortsTest, TheInstallerComesFromTheSetEndpointOnlyWithADigest) {
    struct Case {
        std::map<std::string_view, std::string> settings;
        std::optional<std::string> asked;  // the address requested; none: nothing is asked
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{{S::kClaudeInstallerKey, "https://mirror.example/install.sh"}}, std::nullopt},
        {{{S::kClaudeInstallerDigestKey, kDigest}}, "https://claude.ai/install.sh"},
        {{{S::kClaudeInstallerKey, "https://mirror.example/install.sh"}, {S::kClaudeInstallerDigestKey, kDigest}},
         "https://mirror.example/install.sh"},
    };
    for (const Case& c : cases) {
        UsageSource::Ports made = ports(c.settings);
        const std::size_t before = client.requests().size();
        std::optional<std::optional<std::filesystem::path>> handed;
        ASSERT_TRUE(made.signIn.installScript);
        made.signIn.installScript([&handed](std::optional<std::filesystem::path> script) { handed = script; });
        // The fake client has no answer for any address: nothing is handed over either way.
        ASSERT_TRUE(handed);
        EXPECT_FALSE(*handed);
        if (c.asked) {
            ASSERT_EQ(client.requests().size(), before + 1);
            EXPECT_EQ(client.requests().back().url, *c.asked);
        } else {
            EXPECT_EQ(client.requests().size(), before);
        }
    }
}

TEST_F(UsageDefaultPortsTest, CursorsSignInIsReadThroughTheContextsDatabases) {
    const std::filesystem::path state = home.path() / "state.vscdb";
    // {"sub":"github|u1"} as the payload.
    const std::string token = "h.eyJzdWIiOiJnaXRodWJ8dTEifQ.s";
    FakeDatabaseReader stored;
    stored.store(state, "\"" + token + "\"");
    struct Case {
        const DatabaseReader* databases;
        UsageOutcome::Kind outcome;
        bool asks;
    };
    for (const Case& c :
         {Case{&stored, UsageOutcome::Kind::failed, true}, Case{nullptr, UsageOutcome::Kind::signedOut, false}}) {
        databases = c.databases;
        UsageSource::Ports made = ports({});
        const std::size_t before = client.requests().size();
        std::optional<UsageOutcome> outcome;
        made.fetcher->fetch(UsageProvider::cursor, state, std::nullopt, [&outcome](UsageOutcome o) { outcome = o; });
        ASSERT_TRUE(outcome) << c.asks;
        EXPECT_EQ(outcome->kind, c.outcome) << "the fake web has no answer";
        ASSERT_EQ(client.requests().size(), before + (c.asks ? 1 : 0));
        if (!c.asks) continue;
        const HttpRequest& request = client.requests().back();
        EXPECT_EQ(request.url, "https://cursor.com/api/usage-summary");
        EXPECT_EQ(request.headers.back(),
                  (std::pair<std::string, std::string>{"Cookie", "WorkosCursorSessionToken=u1%3A%3A" + token}));
    }
}

TEST_F(UsageDefaultPortsTest, GrokIsAskedAtTheSetHostWithTheSetSignInHostsToken) {
    const std::filesystem::path auth = home.path() / "auth.json";
    std::ofstream(auth) << R"({"a":{"key":"plain"},"z-signin.grok.example":{"key":"chosen"}})";
    struct Case {
        std::map<std::string_view, std::string> settings;
        std::string host;
        std::string token;
    };
    const std::vector<Case> cases = {
        {{}, "https://api.x.ai/", "Bearer plain"},
        {{{S::kGrokAPIKey, "https://grok.example"}, {S::kGrokSignInHostKey, "signin.grok.example"}},
         "https://grok.example/",
         "Bearer chosen"},
    };
    for (const Case& c : cases) {
        UsageSource::Ports made = ports(c.settings);
        const std::size_t before = client.requests().size();
        made.fetcher->fetch(UsageProvider::grok, auth, std::nullopt, [](UsageOutcome) {});
        ASSERT_GT(client.requests().size(), before);
        const HttpRequest& request = client.requests()[before];
        EXPECT_EQ(request.url.rfind(c.host, 0), 0u) << request.url;
        const auto authorization = std::find_if(request.headers.begin(), request.headers.end(),
                                                [](const auto& header) { return header.first == "Authorization"; });
        ASSERT_NE(authorization, request.headers.end());
        EXPECT_EQ(authorization->second, c.token);
    }
}

TEST_F(UsageDefaultPortsTest, ASignInPageOpensOnlyOnTheWebAndPostsTheNoticeOnce) {
    UsageSource::Ports made = ports({});
    int posted = 0;
    const Subscription counting = notice.listen([&posted] { ++posted; });
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://auth.openai.example/login?x=1", true}, Case{"HTTP://auth.example", true},
                          Case{"file:///etc/passwd", false}, Case{"codex://login", false}}) {
        destinations.opened.clear();
        posted = 0;
        EXPECT_EQ(made.signIn.open(c.address), c.opens) << c.address;
        EXPECT_EQ(destinations.opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{})
            << c.address;
        EXPECT_EQ(posted, c.opens ? 1 : 0) << c.address;
    }
}

}  // namespace usage_services_test
}  // namespace nimbril::testing
