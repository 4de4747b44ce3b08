#include "app/onboarding/first_run/first_run_findings.h"

#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace nimbril {
namespace first_run_findings_test {

namespace fs = std::filesystem;

class TempHome {
public:
    TempHome() {
        std::string pattern = (fs::temp_directory_path() / "first-run-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
    }
    ~TempHome() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    void write(const fs::path& relative, const std::string& text, bool executable = false) const {
        fs::create_directories((path / relative).parent_path());
        std::ofstream(path / relative) << text;
        if (executable) fs::permissions(path / relative, fs::perms::owner_all);
    }
    fs::path path;
};

const std::string kClaudeJSON =
    R"({"cachedUsageUtilization":{"accountUuid":"A","fetchedAtMs":1748779200500,
        "utilization":{"five_hour":{"utilization":50}}},"oauthAccount":{"accountUuid":"A"}})";

struct GhCase {
    const char* name;
    bool installed;
    std::map<std::string, std::string> environment;
    fs::path hostsAt;  // relative to home; empty: none
    std::string hosts;
    bool signedIn;
};

class GhSignedInTest : public ::testing::TestWithParam<GhCase> {};

TEST_P(GhSignedInTest, ReadsTheHostsFileWhereGhKeepsIt) {
    TempHome home;
    const auto& c = GetParam();
    auto environment = c.environment;
    for (auto& [name, value] : environment) value = (home.path / value).string();
    if (c.installed) home.write(".local/bin/gh", "#!/bin/sh\n", true);
    if (!c.hostsAt.empty()) home.write(c.hostsAt, c.hosts);
    FirstRunPlaces places;
    places.home = home.path;
    places.environment = environment;
    places.gh = [&]() -> std::optional<fs::path> {
        const auto gh = home.path / ".local/bin/gh";
        return access(gh.c_str(), X_OK) == 0 ? std::optional(gh) : std::nullopt;
    };
    EXPECT_EQ(readFirstRunFiles(places).ghSignedIn, c.signedIn);
}

const std::string kPublic = "github.com:\n    user: someone\n    git_protocol: https\n";
const std::string kEnterprise = "github.example.org:\n    user: someone\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, GhSignedInTest,
    ::testing::Values(GhCase{"homeConfig", true, {}, ".config/gh/hosts.yml", kPublic, true},
                    GhCase{"notInstalled", false, {}, ".config/gh/hosts.yml", kPublic, false},
                    GhCase{"enterpriseOnly", true, {}, ".config/gh/hosts.yml", kEnterprise, false},
                    GhCase{"noHostsFile", true, {}, "", "", false},
                    GhCase{"ghConfigDir", true, {{"GH_CONFIG_DIR", "ghdir"}}, "ghdir/hosts.yml", kPublic, true},
                    GhCase{
                        "ghConfigDirWins", true, {{"GH_CONFIG_DIR", "ghdir"}}, ".config/gh/hosts.yml", kPublic, false},
                    GhCase{"xdgConfigHome", true, {{"XDG_CONFIG_HOME", "xdg"}}, "xdg/gh/hosts.yml", kPublic, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MusicCase {
    const char* name;
    std::vector<std::string> entries;
    std::optional<std::string> app;
};

class MusicAppTest : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicAppTest, FindsTheDesktopEntry) {
    TempHome home;
    for (const auto& entry : GetParam().entries) home.write("share/applications/" + entry, "[Desktop Entry]\n");
    EXPECT_EQ(installedMusicApp({home.path / "nothing", home.path / "share"}), GetParam().app);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicAppTest,
    ::testing::Values(MusicCase{"none", {}, std::nullopt}, MusicCase{"spotify", {"spotify.desktop"}, "Spotify"},
                    MusicCase{"flatpakSpotify", {"com.spotify.Client.desktop"}, "Spotify"},
                    MusicCase{"rhythmbox", {"org.gnome.Rhythmbox3.desktop"}, "Rhythmbox"},
                    MusicCase{"spotifyWins", {"org.gnome.Rhythmbox3.desktop", "spotify.desktop"}, "Spotify"},
                    MusicCase{"otherPlayer", {"vlc.desktop"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstRunFindingsTest, GathersFilesInTheBackgroundThenAgentsAndCalendar) {
    TempHome home;
    home.write(".claude.json", kClaudeJSON);
    home.write("share/applications/spotify.desktop", "[Desktop Entry]\n");
    FirstRunPlaces places;
    places.home = home.path;
    places.locateCLI = [&](UsageProvider provider) -> std::optional<fs::path> {
        if (provider == UsageProvider::codex) return home.path / "codex";
        return std::nullopt;
    };
    places.dataFolders = {home.path / "share"};
    testing_first_run::FakeAgents agents;
    agents.statuses[Agent::cursor] = {IntegrationStatus::Kind::disconnected, {}};
    agents.statuses[Agent::claudeCode] = {IntegrationStatus::Kind::outdated, {}};
    QueuedBackgroundWork work;
    std::optional<FirstRunPick::Findings> found;
    auto owner = std::make_shared<int>(0);
    gatherFirstRunFindings(
        work, places, agents, [] { return CalendarAccess::writeOnly; },
        [&](FirstRunPick::Findings findings) { found = std::move(findings); }, owner);
    EXPECT_FALSE(found);
    EXPECT_EQ(agents.refreshes, 0);
    work.runAll();
    ASSERT_TRUE(found);
    EXPECT_EQ(agents.refreshes, 1);
    EXPECT_EQ(found->agents, (std::vector<Agent>{Agent::claudeCode, Agent::cursor}));
    EXPECT_FALSE(found->hasClaudeCode);
    EXPECT_TRUE(found->hasCodex);
    ASSERT_TRUE(found->claudeUsage);
    EXPECT_EQ(found->claudeUsage->meters.size(), 1u);
    EXPECT_FALSE(found->calendarAllowed);
    EXPECT_EQ(found->musicApp, "Spotify");
    EXPECT_FALSE(found->ghSignedIn);
}

TEST(FirstRunFindingsTest, AGoneOwnerTouchesNothing) {
    testing_first_run::FakeAgents agents;
    QueuedBackgroundWork work;
    bool done = false;
    auto owner = std::make_shared<int>(0);
    FirstRunPlaces places;
    places.home = "/nonexistent-first-run-home";
    gatherFirstRunFindings(
        work, places, agents, [] { return CalendarAccess::fullAccess; }, [&](FirstRunPick::Findings) { done = true; },
        owner);
    owner.reset();
    work.runAll();
    EXPECT_FALSE(done);
    EXPECT_EQ(agents.refreshes, 0);
}

TEST(FirstRunFindingsTest, OnlyFullCalendarAccessAllows) {
    testing_first_run::FakeAgents agents;
    for (const auto access :
         {CalendarAccess::notDetermined, CalendarAccess::restricted, CalendarAccess::denied, CalendarAccess::writeOnly})
        EXPECT_FALSE(firstRunFindings(agents, {}, access).calendarAllowed);
    EXPECT_TRUE(firstRunFindings(agents, {}, CalendarAccess::fullAccess).calendarAllowed);
}

TEST(FirstRunFindingsTest, UnreadableClaudeFileMeansNoUsage) {
    TempHome home;
    fs::create_directories(home.path / ".claude.json");  // a folder cannot be read as a file
    FirstRunPlaces places;
    places.home = home.path;
    EXPECT_EQ(readFirstRunFiles(places).claudeUsage, std::nullopt);
}

}  // namespace first_run_findings_test
}  // namespace nimbril
