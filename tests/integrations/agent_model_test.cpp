#include "app/integrations/agent.h"
#include "app/integrations/agent_paths.h"
#include "app/integrations/bundled_programs.h"
#include "app/integrations/integration_error.h"
#include "app/integrations/planned_change.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace agent_model_test {

TEST(AgentModel, NamesOfEachAgent) {
    EXPECT_EQ(agentInfo(Agent::claudeCode).extensionId, "dev.nimbril.claude-code");
    EXPECT_EQ(agentInfo(Agent::codex).displayName, "Codex");
    EXPECT_EQ(agentInfo(Agent::cursor).shortName, "cursor");
    EXPECT_EQ(agentFromRawValue("claudeCode"), Agent::claudeCode);
    EXPECT_EQ(agentFromRawValue("Claude Code"), std::nullopt);
    EXPECT_EQ(agentFromRawValue("Codex"), std::nullopt) << "raw values are case-sensitive";
}

TEST(AgentModel, ErrorDescriptions) {
    struct Case {
        IntegrationError error;
        std::string description;
    } cases[] = {
        {IntegrationError::agentNotInstalled(Agent::codex),
         "Codex\u2019s config directory wasn\u2019t found. Install Codex first."},
        {IntegrationError::notYetAvailable(Agent::cursor), "Cursor integration isn\u2019t available yet."},
        {IntegrationError::malformedConfig("/a/b.json"),
         "/a/b.json isn\u2019t valid JSON. Fix or remove it, then try connecting again."},
        {IntegrationError::configChangedSincePreview("/a/b.json"),
         "/a/b.json changed since you reviewed this connection. Review it again before connecting."},
        {IntegrationError::cliNotFound(Agent::claudeCode),
         "Couldn\u2019t find Claude Code\u2019s command. Install it, or run the command shown in the review yourself."},
        {IntegrationError::cliFailed(""), "The command didn\u2019t finish."},
        {IntegrationError::cliFailed("nope"), "nope"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.description(), c.description);
}

TEST(AgentModel, PlannedChangesDifferInTheirBackupPath) {
    PlannedChange a{Agent::codex, "/x", "", "{}", std::nullopt, std::nullopt};
    PlannedChange b = a;
    b.backupPath = "/backup";
    EXPECT_NE(a, b);
}

TEST(AgentPaths, OverridesAndDefaults) {
    const std::filesystem::path home = "/home/person";
    auto defaults = AgentPaths::resolved({{"NIMBRIL_CODEX_DIR", ""}}, home);
    EXPECT_EQ(defaults.codexDir, home / ".codex") << "an empty value counts as unset";
    EXPECT_EQ(defaults.claudeDir, home / ".claude");
    EXPECT_EQ(defaults.cursorDir, home / ".cursor");
    EXPECT_EQ(defaults.supportDir, home / ".local/share/Nimbril");
    EXPECT_EQ(defaults.helperPath(), home / ".local/share/Nimbril/bin/nimbril-hook");

    auto overridden = AgentPaths::resolved({{"NIMBRIL_CODEX_DIR", "/tmp/x"}, {"XDG_DATA_HOME", "/data"}}, home);
    EXPECT_EQ(overridden.codexDir, "/tmp/x");
    EXPECT_EQ(overridden.claudeDir, home / ".claude");
    EXPECT_EQ(overridden.supportDir, "/data/Nimbril") << "no profile folder is ever added";

    auto support = AgentPaths::resolved({{"NIMBRIL_SUPPORT_DIR", "rel/support"}}, home);
    EXPECT_EQ(support.supportDir, std::filesystem::absolute("rel/support")) << "relative to the current folder";
}

TEST(BundledPrograms, BesideTheExecutable) {
    testing::TempFolder temp;
    testing::writeText(temp / "share/nimbril/bin/nimbril-hook", "#!/bin/sh\n");
    const auto executable = temp / "bin/nimbril";
    EXPECT_EQ(bundledProgram(executable, "nimbril-hook"), temp.path() / "share/nimbril/bin/nimbril-hook");
    EXPECT_EQ(bundledProgram(executable, "vesk"), std::nullopt);
}

}  // namespace agent_model_test
}  // namespace nimbril
