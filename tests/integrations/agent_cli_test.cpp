#include "app/integrations/agent_cli.h"
#include "app/integrations/usage_places.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace nimbril {
namespace agent_cli_test {

namespace fs = std::filesystem;

fs::path program(const fs::path& file, unsigned mode = 0755) {
    testing::writeText(file, "#!/bin/sh\n");
    ::chmod(file.c_str(), mode);
    return file;
}

class AgentCLITest : public testing::TempFolderTest {
protected:
    fs::path home() const { return folder / "home"; }
};

TEST_F(AgentCLITest, ClaudeCandidatesRunFromItsOwnPlacesToTheSystemFolders) {
    const fs::path h = home();
    const std::vector<fs::path> expected = {h / ".local/bin/claude",
                                            h / ".claude/local/claude",
                                            "/usr/local/bin/claude",
                                            h / ".npm-global/bin/claude",
                                            h / ".bun/bin/claude",
                                            h / ".volta/bin/claude",
                                            h / ".yarn/bin/claude",
                                            h / ".local/share/pnpm/claude",
                                            "/home/linuxbrew/.linuxbrew/bin/claude",
                                            "/usr/bin/claude",
                                            "/snap/bin/claude"};
    EXPECT_EQ(AgentCLI::candidates(UsageProvider::claude, h), expected);
    EXPECT_EQ(AgentCLI::candidates(UsageProvider::codex, h).front(), h / ".local/bin/codex");
    for (UsageProvider provider : {UsageProvider::cursor, UsageProvider::copilot, UsageProvider::grok})
        EXPECT_TRUE(AgentCLI::candidates(provider, h).empty()) << rawValue(provider);
}

TEST_F(AgentCLITest, NodeVersionsComeHighestFirstAfterTheHomeToolFolders) {
    const fs::path h = home();
    for (const char* version : {"v18.20.4", "v22.3.0", "v20.11.1"})
        fs::create_directories(h / ".nvm/versions/node" / version / "bin");
    const std::vector<fs::path> all = AgentCLI::candidates(UsageProvider::codex, h);
    const std::vector<fs::path> slice(all.begin() + 6, all.begin() + 9);
    EXPECT_EQ(all[5], h / ".yarn/bin/codex");
    EXPECT_EQ(slice, (std::vector<fs::path>{h / ".nvm/versions/node/v22.3.0/bin/codex",
                                            h / ".nvm/versions/node/v20.11.1/bin/codex",
                                            h / ".nvm/versions/node/v18.20.4/bin/codex"}));
}

TEST(AgentCLIVersionOrder, DigitRunsCompareAsWholeNumbers) {
    struct Case {
        const char* higher;
        const char* lower;
    };
    for (const Case& c : {Case{"v22.12.0", "v22.9.1"}, Case{"v22.9.1", "v20.18.0"}, Case{"v10.0.0", "v9.99.99"},
                          Case{"v1.2.3-b", "v1.2.3-a"}, Case{"v1.2.3.1", "v1.2.3"}}) {
        EXPECT_TRUE(AgentCLI::ranksAbove(c.higher, c.lower)) << c.higher << " over " << c.lower;
        EXPECT_FALSE(AgentCLI::ranksAbove(c.lower, c.higher)) << c.lower << " under " << c.higher;
    }
    EXPECT_FALSE(AgentCLI::ranksAbove("v007", "v7"));
}

TEST_F(AgentCLITest, LocatePassesOverANonExecutableCandidate) {
    const fs::path h = home();
    program(h / ".local/bin/claude", 0644);
    const fs::path second = program(h / ".claude/local/claude");
    EXPECT_EQ(AgentCLI::locate(UsageProvider::claude, h, {}), second);
    fs::remove(second);
    // The system folders may hold a real installation; only the home folder's places are ours.
    const auto found = AgentCLI::locate(UsageProvider::claude, h, {});
    if (found) {
        EXPECT_NE(found->string().rfind(h.string(), 0), 0u) << *found;
    }
}

TEST_F(AgentCLITest, RemoteProvidersAreLocatedByTheirReaders) {
    const fs::path h = home();
    const Environment environment = {{"GROK_HOME", (folder / "grok").string()}};
    for (UsageProvider provider : {UsageProvider::cursor, UsageProvider::copilot, UsageProvider::grok})
        EXPECT_EQ(AgentCLI::locate(provider, h, environment), RemoteUsage::locate(provider, h, environment))
            << rawValue(provider);
    testing::writeText(folder / "grok/auth.json", "{}");
    EXPECT_EQ(AgentCLI::locate(UsageProvider::grok, h, environment), folder / "grok/auth.json");
}

TEST(AgentCLIArguments, ClaudeStreamsJsonAndCodexRunsItsServer) {
    EXPECT_EQ(
        AgentCLI::arguments(UsageProvider::claude),
        (std::vector<std::string>{"-p", "--safe-mode", "--no-session-persistence", "--strict-mcp-config",
                                  "--input-format", "stream-json", "--output-format", "stream-json", "--verbose"}));
    EXPECT_EQ(AgentCLI::arguments(UsageProvider::codex), std::vector<std::string>{"app-server"});
}

TEST(AgentCLIEnvironment, PathStartsAtTheProgramsFolder) {
    const auto without = AgentCLI::environment("/opt/tools/claude", "/tmp", {{"LANG", "C"}});
    EXPECT_EQ(without.at("PATH"), "/opt/tools:/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin");
    EXPECT_EQ(without.at("PWD"), "/tmp");
    EXPECT_EQ(without.at("DISABLE_AUTOUPDATER"), "1");
    EXPECT_EQ(without.at("LANG"), "C");
    const auto with = AgentCLI::environment("/opt/tools/claude", "/tmp", {{"PATH", "/a:/b"}});
    EXPECT_EQ(with.at("PATH"), "/opt/tools:/usr/local/bin:/a:/b");
}

class RemoteUsagePlacesTest : public testing::TempFolderTest {};

TEST_F(RemoteUsagePlacesTest, GrokSignInFileFollowsGrokHomeUnlessEmpty) {
    const fs::path h = folder / "home";
    EXPECT_EQ(RemoteUsage::grokAuth(h, {}), h / ".grok/auth.json");
    EXPECT_EQ(RemoteUsage::grokAuth(h, {{"GROK_HOME", ""}}), h / ".grok/auth.json");
    EXPECT_EQ(RemoteUsage::grokAuth(h, {{"GROK_HOME", "/srv/grok"}}), fs::path("/srv/grok/auth.json"));
}

TEST_F(RemoteUsagePlacesTest, FilesAreLocatedOnlyWhenTheyExist) {
    const fs::path h = folder / "home";
    EXPECT_EQ(RemoteUsage::locate(UsageProvider::cursor, h, {}), std::nullopt);
    EXPECT_EQ(RemoteUsage::cursorDatabase(h, {}), h / ".config/Cursor/User/globalStorage/state.vscdb");
    EXPECT_EQ(RemoteUsage::cursorDatabase(h, {{"XDG_CONFIG_HOME", "/etc/xdg-user"}}),
              fs::path("/etc/xdg-user/Cursor/User/globalStorage/state.vscdb"));
    EXPECT_EQ(RemoteUsage::cursorDatabase(h, {{"XDG_CONFIG_HOME", "relative"}}),
              h / ".config/Cursor/User/globalStorage/state.vscdb");
    testing::writeText(RemoteUsage::cursorDatabase(h, {}), "");
    EXPECT_EQ(RemoteUsage::locate(UsageProvider::cursor, h, {}), RemoteUsage::cursorDatabase(h, {}));

    // The command line alone is not a sign-in.
    program(h / ".grok/bin/grok");
    EXPECT_EQ(RemoteUsage::grokCLI(h), h / ".grok/bin/grok");
    EXPECT_EQ(RemoteUsage::locate(UsageProvider::grok, h, {}), std::nullopt);
    for (UsageProvider provider : {UsageProvider::claude, UsageProvider::codex})
        EXPECT_EQ(RemoteUsage::locate(provider, h, {}), std::nullopt);
}

TEST(RemoteUsagePlaces, CommandLinesAreLookedForWithoutMacOnlyPlacesAndGhInDebiansFolder) {
    const fs::path h = "/home/someone";
    EXPECT_EQ(RemoteUsage::ghCandidates(h),
              (std::vector<fs::path>{"/usr/local/bin/gh", h / ".local/bin/gh", "/usr/bin/gh"}));
    EXPECT_EQ(RemoteUsage::grokCLICandidates(h),
              (std::vector<fs::path>{h / ".grok/bin/grok", "/usr/local/bin/grok", h / ".local/bin/grok"}));
}

TEST_F(RemoteUsagePlacesTest, GitHubCommandLineInTheHomeFolderIsFoundWhenExecutable) {
    const fs::path h = folder / "home";
    program(h / ".local/bin/gh", 0644);
    const auto before = RemoteUsage::gh(h);
    if (before) {
        EXPECT_NE(*before, h / ".local/bin/gh");
    }
    ::chmod((h / ".local/bin/gh").c_str(), 0755);
    const auto after = RemoteUsage::gh(h);
    ASSERT_TRUE(after);
    // /usr/local/bin comes first; Debian's /usr/bin/gh only after the home folder.
    if (*after != "/usr/local/bin/gh") {
        EXPECT_EQ(*after, h / ".local/bin/gh");
    }
    EXPECT_EQ(RemoteUsage::locate(UsageProvider::copilot, h, {}), after);
}

}  // namespace agent_cli_test
}  // namespace nimbril
