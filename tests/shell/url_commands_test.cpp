#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/settings_window.h"
#include "app/shell/url_command.h"
#include "app/shell/url_commands.h"

namespace nimbril {
namespace url_commands_test {

using Kind = UrlCommand::Kind;

struct ParseCase {
    const char* text;
    std::optional<UrlCommand> expected;
};

SettingsRequest pane(SettingsPane which, std::optional<std::string> extension = std::nullopt) {
    return {which, std::move(extension), std::nullopt, std::nullopt};
}

TEST(UrlCommandTest, ReadsEachHostAndDropsEverythingElse) {
    const std::vector<ParseCase> cases = {
        {"nimbril://settings", UrlCommand{Kind::settings, pane(SettingsPane::general)}},
        {"nimbril://settings/", UrlCommand{Kind::settings, pane(SettingsPane::general)}},
        {"nimbril://settings/agents", UrlCommand{Kind::settings, pane(SettingsPane::agents)}},
        {"nimbril://settings/agents/dev.x", UrlCommand{Kind::settings, pane(SettingsPane::agents)}},
        {"nimbril://settings/extensions/dev.x", UrlCommand{Kind::settings, pane(SettingsPane::extensions, "dev.x")}},
        {"nimbril://settings/extensions", UrlCommand{Kind::settings, pane(SettingsPane::extensions)}},
        {"nimbril://settings/nope", UrlCommand{Kind::settings, pane(SettingsPane::general)}},
        {"nimbril://settings/about?x=1#top", UrlCommand{Kind::settings, pane(SettingsPane::about)}},
        {"nimbril://settings/extensions/dev%2Ex", UrlCommand{Kind::settings, pane(SettingsPane::extensions, "dev.x")}},
        {"nimbril://toggle", UrlCommand{Kind::toggle, {}}},
        {"nimbril://toggle/anything", UrlCommand{Kind::toggle, {}}},
        {"nimbril://onboarding", UrlCommand{Kind::onboarding, {}}},
        {"nimbril://github/installed", UrlCommand{Kind::gitHubInstalled, {}}},
        {"nimbril://github/install", std::nullopt},
        {"nimbril://github", std::nullopt},
        {"nimbril://elsewhere", std::nullopt},
        {"nimbril:toggle", std::nullopt},
        {"NIMBRIL://toggle", std::nullopt},
        {"https://toggle", std::nullopt},
        {"nimbril://tog gle", std::nullopt},
        {"nimbril://settings/%zz", std::nullopt},
        {"nimbril://settings/%4", std::nullopt},
        {"", std::nullopt},
        {"toggle", std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(parseUrlCommand(c.text), c.expected) << c.text;
}

TEST(UrlCommandTest, NamesTheUnknownPaneOfASettingsLink) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"nimbril://settings/commandline", "commandline"},
        {"nimbril://settings/nope/dev.x", "nope"},
        {"nimbril://settings/Agents", "Agents"},
        {"nimbril://settings/webhooks", std::nullopt},
        {"nimbril://settings", std::nullopt},
        {"nimbril://settings/", std::nullopt},
        {"nimbril://toggle/commandline", std::nullopt},
        {"nimbril://settings/%zz", std::nullopt},
    };
    for (const auto& [text, pane] : cases) EXPECT_EQ(unknownSettingsPane(text), pane) << text;
}

TEST(UrlCommandTest, TakesTheFirstPackageInAnyCase) {
    EXPECT_EQ(firstPackage({"/tmp/notes.txt", "/tmp/Tool.NIMBRIL", "/tmp/b.nimbril"}),
              std::filesystem::path("/tmp/Tool.NIMBRIL"));
    EXPECT_EQ(firstPackage({"/tmp/notes.txt", "/tmp/nimbril"}), std::nullopt);
    EXPECT_EQ(firstPackage({}), std::nullopt);
}

class RecordingSettingsWindow final : public SettingsWindow {
public:
    void show(const SettingsRequest& request) override { shown.push_back(request); }
    std::vector<SettingsRequest> shown;
};

class UrlCommandsTest : public ::testing::Test {
protected:
    UrlCommandsTest() {
        commands.onStartFirstRun = [this] { calls.push_back("firstRun"); };
        commands.onRunNow = [this](const std::string& id) { calls.push_back("runNow " + id); };
        commands.onToggleNotch = [this] { calls.push_back("toggle"); };
        commands.onCollapseAll = [this] { calls.push_back("collapseAll"); };
    }

    RecordingSettingsWindow window;
    UrlCommands commands{window};
    std::vector<std::string> calls;
};

TEST_F(UrlCommandsTest, SettingsOnboardingAndGitHubActBeforeTheNotchStarts) {
    commands.handleURL("nimbril://settings/webhooks");
    commands.handleURL("nimbril://onboarding");
    commands.handleURL("nimbril://github/installed");
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].pane, SettingsPane::webhooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"firstRun", "runNow dev.nimbril.github"}));
}

TEST_F(UrlCommandsTest, OnlyTheLastToggleOrPackageWaitsForTheNotch) {
    commands.openFiles({"/tmp/a.nimbril"});
    commands.handleURL("nimbril://toggle");
    EXPECT_TRUE(calls.empty());
    commands.notchStarted();
    EXPECT_EQ(calls, std::vector<std::string>{"toggle"});
    EXPECT_TRUE(window.shown.empty());
    commands.notchStarted();
    EXPECT_EQ(calls.size(), 1u) << "a parked action runs once";
}

TEST_F(UrlCommandsTest, APackageAfterAToggleReplacesIt) {
    EXPECT_TRUE(commands.handleURL("nimbril://toggle"));
    EXPECT_EQ(commands.openFiles({"/tmp/readme.txt", "/tmp/Tool.Nimbril"}), std::filesystem::path("/tmp/Tool.Nimbril"));
    commands.notchStarted();
    EXPECT_EQ(calls, std::vector<std::string>{"collapseAll"});
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0],
              (SettingsRequest{SettingsPane::extensions, std::nullopt, "/tmp/Tool.Nimbril", std::nullopt}));
}

TEST_F(UrlCommandsTest, OnceTheNotchRunsCommandsActAtOnce) {
    commands.notchStarted();
    EXPECT_TRUE(commands.handleURL("nimbril://toggle"));
    EXPECT_EQ(commands.openFiles({"/tmp/notes.txt"}), std::nullopt);
    EXPECT_FALSE(commands.handleURL("other://toggle"));
    EXPECT_FALSE(commands.handleURL("nimbril://bogus"));
    EXPECT_EQ(calls, std::vector<std::string>{"toggle"});
    EXPECT_TRUE(window.shown.empty());
}

}  // namespace url_commands_test
}  // namespace nimbril
