#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/shell/uninstaller.h"
#include "app/system/launch_at_login.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace uninstaller_test {

class UninstallerTest : public ::testing::Test {
protected:
    UninstallerTest() {
        login.setEnabled(true);
        agents.status = [this](Agent agent) { return statuses.at(agent); };
        agents.disconnect = [this](Agent agent) -> IntegrationResult<void> {
            disconnected.push_back(agent);
            if (auto failure = failures.find(agent); failure != failures.end())
                return IntegrationError::other(failure->second);
            return {};
        };
    }

    testing::TempFolder config;
    LaunchAtLogin login{LaunchAtLogin::entryFile(config.path()), "/usr/bin/nimbril", false};
    std::map<Agent, IntegrationStatus> statuses{{Agent::claudeCode, IntegrationStatus::notInstalled()},
                                                {Agent::codex, IntegrationStatus::connected()},
                                                {Agent::cursor, IntegrationStatus::disconnected()}};
    std::map<Agent, std::string> failures;
    std::vector<Agent> disconnected;
    Uninstaller::Agents agents;
};

TEST_F(UninstallerTest, OnlyConnectedAgentsAreDisconnectedAndLaunchAtLoginGoesOff) {
    EXPECT_TRUE(Uninstaller::removeHooks(agents, login, false).empty());
    EXPECT_EQ(disconnected, std::vector<Agent>{Agent::codex});
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::disabled);
}

TEST_F(UninstallerTest, AFailedDisconnectIsReportedAndTheRestStillHappens) {
    statuses[Agent::cursor] = IntegrationStatus::outdated();
    failures[Agent::cursor] = "x";
    EXPECT_EQ(Uninstaller::removeHooks(agents, login, false), std::vector<std::string>{"Cursor: x"});
    EXPECT_EQ(disconnected, (std::vector<Agent>{Agent::codex, Agent::cursor}));
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::disabled);
}

TEST_F(UninstallerTest, UnderAProfileNothingIsTouched) {
    EXPECT_TRUE(Uninstaller::removeHooks(agents, login, true).empty());
    EXPECT_TRUE(disconnected.empty());
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::enabled);
}

TEST(UninstallerCopyTest, OnlyACopyInTheHomeFolderOutsideABuildTreeIsInstalled) {
    testing::TempFolder home;
    home.write("build/CMakeCache.txt", "");
    struct Case {
        std::filesystem::path program;
        bool profile;
        bool installed;
    };
    const std::vector<Case> cases = {
        {home.path() / ".local/bin/nimbril", false, true},
        {home.path() / "Applications/nimbril/bin/nimbril", false, true},
        {home.path() / ".local/bin/nimbril", true, false},
        {home.path() / "build/bin/nimbril", false, false},
        {home.path() / "../elsewhere/bin/nimbril", false, false},
        {"/usr/bin/nimbril", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Uninstaller::isInstalledCopy(c.program, home.path(), c.profile), c.installed) << c.program;
}

}  // namespace uninstaller_test
}  // namespace nimbril
