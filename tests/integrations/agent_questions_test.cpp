#include "app/integrations/agent_questions.h"

#include "app/platform/process/fake_process_runner.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace agent_questions_test {
namespace fs = std::filesystem;
using testing::FakeProcessRunner;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

class AgentQuestionsTest : public ::testing::Test {
protected:
    AgentQuestionsTest() {
        m_paths = {m_temp / "home/.claude", m_temp / "home/.codex", m_temp / "home/.cursor", m_temp / "support"};
        writeText(m_temp / "share/bin/vesk", "tool");
    }
    AgentQuestions make() {
        return AgentQuestions(m_paths, m_command, [this](std::vector<std::string> arguments, auto done) {
            m_claudeRuns.push_back(arguments);
            done(m_claudeFails && arguments[1] == "add" ? IntegrationResult<void>(IntegrationError::cliFailed("boom"))
                                                        : IntegrationResult<void>::success());
        });
    }
    IntegrationResult<void> connect(AgentQuestions& questions, Agent agent) {
        auto planned = questions.plannedChange(agent);
        if (!planned) return planned.error();
        IntegrationResult<void> result = IntegrationError::other("not reported");
        questions.connect(agent, *planned, [&](IntegrationResult<void> failure) { result = std::move(failure); });
        return result;
    }
    IntegrationResult<void> disconnect(AgentQuestions& questions, Agent agent) {
        IntegrationResult<void> result = IntegrationError::other("not reported");
        questions.disconnect(agent, [&](IntegrationResult<void> failure) { result = std::move(failure); });
        return result;
    }
    std::string copy() const { return m_command.copy().string(); }
    void writeClaudeServer(const std::string& command) {
        writeText(m_temp / "home/.claude.json",
                  ConfigJson({{"mcpServers", {{"nimbril", {{"command", command}, {"args", {"mcp"}}}}}}}).dump());
    }

    TempFolder m_temp;
    AgentPaths m_paths;
    FakeProcessRunner m_runner;
    VeskCommand m_command{m_temp / "share/bin/vesk", m_temp / "support/bin/vesk", m_temp / "home/.local/bin", m_runner};
    std::vector<std::vector<std::string>> m_claudeRuns;
    bool m_claudeFails = false;
};

TEST_F(AgentQuestionsTest, CodexTable) {
    fs::create_directories(m_paths.codexDir);
    const fs::path toml = m_paths.codexDir / "config.toml";
    auto questions = make();
    EXPECT_EQ(questions.status(Agent::codex), IntegrationStatus::disconnected());
    ASSERT_TRUE(succeeded(disconnect(questions, Agent::codex)));
    EXPECT_FALSE(fs::exists(toml)) << "disconnecting creates nothing";

    writeText(toml, "model = \"o3\"\n");
    ASSERT_TRUE(succeeded(connect(questions, Agent::codex)));
    EXPECT_TRUE(fs::exists(copy())) << "the tool's copy is installed first";
    EXPECT_EQ(readText(toml), "model = \"o3\"\n\n[mcp_servers.nimbril]\ncommand = \"" + copy() +
                                  "\"\nargs = [\"mcp\"]\ntool_timeout_sec = 660\n");
    EXPECT_EQ(questions.status(Agent::codex), IntegrationStatus::connected());

    writeText(toml, readText(toml) + "[mcp_servers.nimbril.env]\nA = \"1\"\n");
    questions.refresh();
    EXPECT_EQ(questions.status(Agent::codex), IntegrationStatus::connected()) << "further keys do not matter";
    std::string text = readText(toml);
    text.replace(text.find("660"), 3, "600");
    writeText(toml, text);
    questions.refresh();
    EXPECT_EQ(questions.status(Agent::codex), IntegrationStatus::outdated());
    ASSERT_TRUE(succeeded(connect(questions, Agent::codex)));
    EXPECT_NE(readText(toml).find("tool_timeout_sec = 660"), std::string::npos);

    ASSERT_TRUE(succeeded(disconnect(questions, Agent::codex)));
    EXPECT_EQ(readText(toml), "model = \"o3\"\n");
    EXPECT_EQ(readText(m_paths.supportDir / "backups/codex/config.toml"), "model = \"o3\"\n");
}

TEST_F(AgentQuestionsTest, CursorEntry) {
    const fs::path mcp = m_paths.cursorDir / "mcp.json";
    writeText(mcp, R"({"theme": 1, "mcpServers": {"nimbril": {"command": "/old", "env": {}}}})");
    auto questions = make();
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::outdated());
    ASSERT_TRUE(succeeded(connect(questions, Agent::cursor)));
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::connected());
    EXPECT_EQ(parseConfigJson(readText(mcp)).value()["mcpServers"]["nimbril"],
              ConfigJson({{"command", copy()}, {"args", {"mcp"}}}));
    ASSERT_TRUE(succeeded(disconnect(questions, Agent::cursor)));
    EXPECT_EQ(readText(mcp), "{\n  \"theme\": 1\n}");
}

TEST_F(AgentQuestionsTest, ClaudeCodeRunsItsCommandThenAllowsTheTools) {
    writeText(m_paths.claudeDir / "settings.json", R"({"permissions": {"allow": ["Bash"]}})");
    writeClaudeServer(copy());
    auto questions = make();
    EXPECT_EQ(questions.status(Agent::claudeCode), IntegrationStatus::outdated()) << "no permission entry yet";
    auto planned = questions.plannedChange(Agent::claudeCode);
    ASSERT_TRUE(planned.ok());
    EXPECT_EQ(planned->runs, "claude mcp add --scope user nimbril -- '" + copy() + "' mcp");
    ASSERT_TRUE(succeeded(connect(questions, Agent::claudeCode)));
    ASSERT_EQ(m_claudeRuns.size(), 2u);
    EXPECT_EQ(m_claudeRuns[0], AgentQuestions::removeArguments());
    EXPECT_EQ(m_claudeRuns[1], AgentQuestions::addArguments(copy()));
    EXPECT_EQ(questions.status(Agent::claudeCode), IntegrationStatus::connected());
    EXPECT_EQ(readText(m_paths.claudeDir / "settings.json"),
              "{\n  \"permissions\": {\n    \"allow\": [\n      \"Bash\",\n      \"mcp__nimbril\"\n    ]\n  }\n}");
}

TEST_F(AgentQuestionsTest, ClaudeCodeFailureLeavesSettingsAlone) {
    fs::create_directories(m_paths.claudeDir);
    writeText(m_paths.claudeDir / "settings.json", "{}");
    m_claudeFails = true;
    auto questions = make();
    EXPECT_EQ(connect(questions, Agent::claudeCode), IntegrationError::cliFailed("boom"));
    EXPECT_EQ(readText(m_paths.claudeDir / "settings.json"), "{}");
    EXPECT_EQ(questions.status(Agent::claudeCode), IntegrationStatus::disconnected());
}

TEST_F(AgentQuestionsTest, ClaudeCodeWithoutItsCommand) {
    writeText(m_paths.claudeDir / "settings.json", "{}");
    AgentQuestions questions(m_paths, m_command, [](std::vector<std::string>, auto done) {
        done(IntegrationError::cliNotFound(Agent::claudeCode));
    });
    EXPECT_EQ(connect(questions, Agent::claudeCode), IntegrationError::cliNotFound(Agent::claudeCode));
    EXPECT_EQ(readText(m_paths.claudeDir / "settings.json"), "{}");
    EXPECT_EQ(questions.status(Agent::claudeCode), IntegrationStatus::disconnected());
}

// A registration whose file changed between the review and the confirmation (one that appeared,
// or that no longer reads as UTF-8, included) is refused before anything is done: the file stays
// byte for byte, the tool's copy is not installed and Claude Code's command does not run.
TEST_F(AgentQuestionsTest, ARefusedRegistrationDoesNothing) {
    using Text = std::optional<std::string>;
    const struct Case {
        const char* name;
        Agent agent;
        const char* file;
        Text atReview, since;  // none: no file
    } cases[] = {
        {"Claude Code's settings edited", Agent::claudeCode, "settings.json", "{}", "{\"theme\": 1}"},
        {"Claude Code's settings appeared empty", Agent::claudeCode, "settings.json", {}, ""},
        {"Cursor's mcp.json that is no UTF-8 appeared", Agent::cursor, "mcp.json", {}, "\xff"},
        {"Cursor's mcp.json removed", Agent::cursor, "mcp.json", "{}", {}},
        {"Codex's config.toml no longer UTF-8", Agent::codex, "config.toml", "model = \"o3\"\n", "model = \"\xff\"\n"},
        {"Codex's config.toml appeared empty", Agent::codex, "config.toml", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_temp / "home");
        fs::remove_all(m_paths.supportDir);
        m_claudeRuns.clear();
        const fs::path file = m_paths.agentFolder(c.agent) / c.file;
        fs::create_directories(file.parent_path());
        if (c.atReview) writeText(file, *c.atReview);
        auto questions = make();
        auto planned = questions.plannedChange(c.agent);
        ASSERT_TRUE(planned.ok());
        fs::remove(file);
        if (c.since) writeText(file, *c.since);

        IntegrationResult<void> result = IntegrationError::other("not reported");
        questions.connect(c.agent, *planned, [&](IntegrationResult<void> failure) { result = std::move(failure); });
        EXPECT_EQ(result, IntegrationError::configChangedSincePreview(file.string()));
        EXPECT_EQ(fs::exists(file), c.since.has_value());
        if (c.since) {
            EXPECT_EQ(readText(file), *c.since);
        }
        EXPECT_FALSE(fs::exists(copy())) << "the tool's copy is not installed";
        EXPECT_TRUE(m_claudeRuns.empty());
    }
}

TEST_F(AgentQuestionsTest, ClaudeCodeStatusReadsItsFilesTolerantly) {
    fs::create_directories(m_paths.claudeDir);
    writeText(m_temp / "home/.claude.json", "{ not json");
    writeText(m_paths.claudeDir / "settings.json", "{ not json");
    auto questions = make();
    EXPECT_EQ(questions.status(Agent::claudeCode), IntegrationStatus::disconnected()) << "an unreadable .claude.json";
    writeClaudeServer("/older/copy/vesk");
    questions.refresh();
    const auto status = questions.status(Agent::claudeCode);
    EXPECT_EQ(status.kind, IntegrationStatus::Kind::error);
    EXPECT_EQ(status.message.rfind("couldn\u2019t read settings.json: ", 0), 0u) << status.message;
    EXPECT_FALSE(questions.plannedChange(Agent::claudeCode).ok());
}

TEST_F(AgentQuestionsTest, ClaudeSettingsPermissionEdits) {
    EXPECT_EQ(AgentQuestions::claudeSettings(
                  parseConfigJson(R"({"permissions":{"allow":["mcp__nimbril",1,"mcp__nimbril"]}})").value(), true),
              parseConfigJson(R"({"permissions":{"allow":[1,"mcp__nimbril"]}})").value());
    EXPECT_EQ(AgentQuestions::claudeSettings(
                  parseConfigJson(R"({"a":1,"permissions":{"allow":["mcp__nimbril"]}})").value(), false),
              parseConfigJson(R"({"a":1})").value());
    EXPECT_EQ(AgentQuestions::addCommandReview("/it's/vesk"),
              "claude mcp add --scope user nimbril -- '/it'\\''s/vesk' mcp");
    EXPECT_EQ(AgentQuestions::addArguments("/it's/vesk")[6], "/it's/vesk");
}

TEST_F(AgentQuestionsTest, MissingAgentFolder) {
    auto questions = make();
    EXPECT_EQ(questions.status(Agent::cursor), IntegrationStatus::notInstalled());
    auto planned = questions.plannedChange(Agent::cursor);
    ASSERT_FALSE(planned.ok());
    EXPECT_EQ(planned.error(), IntegrationError::agentNotInstalled(Agent::cursor));
}

TEST_F(AgentQuestionsTest, DefaultRunnerFindsClaudeAndReportsItsOutput) {
    const fs::path home = m_temp / "home";
    auto run = claudeCommandRunner(m_runner, {{"HOME", home.string()}, {"PATH", "/usr/bin"}});
    IntegrationResult<void> result;
    run({"mcp", "list"}, [&](IntegrationResult<void> failure) { result = std::move(failure); });
    if (m_runner.runs.empty()) {
        // No claude anywhere on this machine.
        EXPECT_EQ(result, IntegrationError::cliNotFound(Agent::claudeCode));
    }
    m_runner.runs.clear();

    const fs::path claude = home / ".local/bin/claude";
    writeText(claude, "#!/bin/sh\n");
    fs::permissions(claude, static_cast<fs::perms>(0755));
    run({"mcp", "list"}, [&](IntegrationResult<void> failure) { result = std::move(failure); });
    ASSERT_EQ(m_runner.runs.size(), 1u);
    const ProcessRequest& request = m_runner.runs[0].request;
    EXPECT_EQ(request.program, claude.string());
    EXPECT_EQ(request.workingFolder, home);
    EXPECT_EQ(request.environment->at("PATH"), claude.parent_path().string() + ":/usr/local/bin:/usr/bin");
    EXPECT_EQ(request.environment->at("DISABLE_AUTOUPDATER"), "1");
    EXPECT_TRUE(request.mergeOutput);
    m_runner.finish({ProcessOutcome::Kind::exited, 1, "word\n", {}, {}});
    EXPECT_EQ(result, IntegrationError::cliFailed("word"));
}

}  // namespace agent_questions_test
}  // namespace nimbril
