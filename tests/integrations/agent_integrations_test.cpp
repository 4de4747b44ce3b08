#include "app/integrations/agent_integrations.h"

#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nimbril {
namespace agent_integrations_test {
namespace fs = std::filesystem;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

class AgentIntegrationsTest : public ::testing::Test {
protected:
    AgentIntegrationsTest() {
        m_paths = {m_temp / "home/.claude", m_temp / "home/.codex", m_temp / "home/.cursor", m_temp / "support"};
        writeText(helperSource(), "#!/bin/sh\n");
    }
    fs::path helperSource() const { return m_temp / "bundle/nimbril-hook"; }
    AgentIntegrations make(bool withHelper = true) {
        return AgentIntegrations(m_paths, m_clock, withHelper ? std::optional(helperSource()) : std::nullopt);
    }
    fs::path settings() const { return m_paths.claudeDir / "settings.json"; }
    fs::path codexHooks() const { return m_paths.codexDir / "hooks.json"; }
    fs::path codexToml() const { return m_paths.codexDir / "config.toml"; }
    std::string notifyLine() const { return HookEntries(m_paths.helperPath()).notifyLine(); }

    TempFolder m_temp;
    AgentPaths m_paths;
    ManualClock m_clock{1000};
};

TEST_F(AgentIntegrationsTest, StatusesFromTheFiles) {
    fs::create_directories(m_paths.claudeDir);
    writeText(codexHooks(), "[]");
    auto integrations = make();
    EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::disconnected());
    EXPECT_EQ(integrations.status(Agent::codex),
              IntegrationStatus::error("couldn\u2019t read hooks.json: " + codexHooks().string() +
                                       " isn\u2019t valid JSON. Fix or remove it, then try connecting again."));
    EXPECT_EQ(integrations.status(Agent::cursor), IntegrationStatus::notInstalled());

    writeText(codexHooks(), "{");
    integrations.refresh();
    const auto status = integrations.status(Agent::codex);
    EXPECT_EQ(status.kind, IntegrationStatus::Kind::error);
    EXPECT_EQ(status.message.rfind("couldn\u2019t read hooks.json: parse error", 0), 0u) << status.message;
}

TEST_F(AgentIntegrationsTest, PersonsFileSurvivesConnectReconnectAndDisconnect) {
    const std::string mine =
        R"({"hooks": {"Stop": [{"hooks": [{"command": "say done", "type": "command"}]}]},)"
        R"( "counter": 123456789012345678901234567890, "ratio": 1.50, "big": 18446744073709551615,)"
        "\n\n   \"env\": {\"PATH\": \"/usr/bin\"} }";
    struct Case {
        const char* name;
        std::optional<std::string> contents;
    } cases[] = {{"no file", std::nullopt}, {"empty file", ""}, {"the person's own", mine}, {"empty object", "{}"}};
    for (const Case& c : cases) {
        fs::remove_all(m_paths.claudeDir);
        fs::remove_all(m_paths.supportDir);
        fs::create_directories(m_paths.claudeDir);
        if (c.contents) writeText(settings(), *c.contents);
        auto integrations = make();
        const auto canonicalMine = AgentConfigFiles(m_paths.supportDir).canonicalizedContents(settings());

        auto planned = integrations.plannedChange(Agent::claudeCode);
        ASSERT_TRUE(planned.ok()) << c.name;
        EXPECT_EQ(planned->before, *canonicalMine) << c.name;
        EXPECT_EQ(planned->backupPath.has_value(), c.contents.has_value()) << c.name;
        ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode, *planned))) << c.name;
        EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::connected()) << c.name;
        EXPECT_EQ(readText(settings()), planned->after) << c.name;

        auto again = integrations.plannedChange(Agent::claudeCode);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again->after, again->before) << c.name << ": reconnecting changes nothing";
        ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));

        ASSERT_TRUE(succeeded(integrations.disconnect(Agent::claudeCode))) << c.name;
        EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::disconnected()) << c.name;
        const std::string expected = c.contents && !c.contents->empty() ? *canonicalMine : "{}";
        EXPECT_EQ(readText(settings()), expected) << c.name;
        if (c.contents) {
            const fs::path backup = m_paths.supportDir / "backups/claudeCode/settings.json";
            EXPECT_EQ(readText(backup), *c.contents) << c.name;
            // The copy is the person's alone, whatever the agent's own file allows.
            struct stat info {};
            ASSERT_EQ(::stat(backup.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
            ASSERT_EQ(::stat(backup.parent_path().c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u) << c.name;
        }
    }
}

TEST_F(AgentIntegrationsTest, KeepsBigNumbersAndThePersonsHooksExactly) {
    writeText(
        settings(),
        R"({"n": 123456789012345678901234567890, "f": 1e5, "hooks": {"Stop": [{"hooks": [{"command": "say"}]}]}})");
    auto integrations = make();
    ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));
    const std::string written = readText(settings());
    EXPECT_NE(written.find("\"n\": 123456789012345678901234567890"), std::string::npos);
    EXPECT_NE(written.find("\"f\": 1e5"), std::string::npos);
    EXPECT_LT(written.find("\"command\": \"say\""), written.find("claude-code dev.nimbril.claude-code 0 claude\"\n"));
}

TEST_F(AgentIntegrationsTest, OutdatedEntriesAreReplaced) {
    HookEntries entries(m_paths.helperPath());
    ConfigJson old = {
        {"hooks",
         {{"Stop",
           ConfigJson::array(
               {{{"hooks", ConfigJson::array({{{"command", entries.commandLine(Agent::claudeCode, 5)}}})}}})}}}};
    writeText(settings(), old.dump());
    auto integrations = make();
    EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::outdated());
    ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));
    EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::connected());
}

TEST_F(AgentIntegrationsTest, ReviewedChangeIsRefusedAfterAnEdit) {
    writeText(settings(), "{}");
    auto integrations = make();
    auto planned = integrations.plannedChange(Agent::claudeCode);
    ASSERT_TRUE(planned.ok());
    writeText(settings(), "{\"edited\": true}");
    EXPECT_EQ(integrations.connect(Agent::claudeCode, *planned),
              IntegrationError::configChangedSincePreview(settings().string()));
    EXPECT_EQ(readText(settings()), "{\"edited\": true}");
    EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::disconnected());
}

TEST_F(AgentIntegrationsTest, HelperIsInstalledExecutableAndItsAbsenceStopsEverything) {
    fs::create_directories(m_paths.claudeDir);
    auto missing = make(false);
    EXPECT_EQ(missing.connect(Agent::claudeCode), IntegrationError::helperScriptMissing());
    EXPECT_FALSE(fs::exists(settings()));
    EXPECT_FALSE(fs::exists(m_paths.supportDir));

    auto integrations = make();
    ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));
    ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));
    struct stat info {};
    ASSERT_EQ(::stat(m_paths.helperPath().c_str(), &info), 0);
    // The agents run it as this user; nobody else may read it, nor enter the folders it is in.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    for (const fs::path& folder : {m_paths.supportDir, m_paths.supportDir / "bin"}) {
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_EQ(readText(m_paths.helperPath()), "#!/bin/sh\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_paths.supportDir / "bin"), {}), 1);
}

TEST_F(AgentIntegrationsTest, SupportFolderBlockedByAFile) {
    fs::create_directories(m_paths.claudeDir);
    writeText(m_paths.supportDir, "in the way");
    auto integrations = make();
    auto failure = integrations.connect(Agent::claudeCode);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error().kind, IntegrationError::Kind::other);
    EXPECT_FALSE(fs::exists(settings()));
}

TEST_F(AgentIntegrationsTest, CodexNotifyLine) {
    fs::create_directories(m_paths.codexDir);
    auto integrations = make();
    ASSERT_TRUE(succeeded(integrations.connect(Agent::codex)));
    EXPECT_EQ(readText(codexToml()), notifyLine()) << "a new file holds the line alone";
    EXPECT_EQ(integrations.status(Agent::codex), IntegrationStatus::connected());

    fs::remove(codexHooks());
    writeText(codexToml(), "model = \"o3\"\n" + notifyLine() + "\n[tools]\n");
    ASSERT_TRUE(succeeded(integrations.disconnect(Agent::codex)));
    EXPECT_FALSE(fs::exists(codexHooks()));
    EXPECT_EQ(readText(codexToml()), "model = \"o3\"\n[tools]\n");

    fs::remove(codexToml());
    ASSERT_TRUE(succeeded(integrations.disconnect(Agent::codex)));
    EXPECT_FALSE(fs::exists(codexToml())) << "disconnecting creates nothing";
}

// The review of Codex lists config.toml beside hooks.json whenever connecting changes it, and
// confirming writes exactly what was shown; a config.toml edited since the review is left alone.
TEST_F(AgentIntegrationsTest, CodexsPlanHoldsTheNotifyLineItWrites) {
    const std::string mine = "model = \"o3\"\n[tools]\n";
    const struct Case {
        const char* what;
        std::optional<std::string> toml;  // none: no file
        bool listed;
    } cases[] = {
        {"no config.toml", std::nullopt, true},
        {"the person's settings", mine, true},
        {"the person's own notify program", std::string("notify = [\"say\"]\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_paths.codexDir);
        fs::remove_all(m_paths.supportDir);
        fs::create_directories(m_paths.codexDir);
        if (c.toml) writeText(codexToml(), *c.toml);
        auto integrations = make();
        auto planned = integrations.plannedChange(Agent::codex);
        ASSERT_TRUE(planned.ok());
        EXPECT_EQ(planned->configPath, codexHooks().string());
        ASSERT_EQ(planned->alongside.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            const PlannedChange& notify = planned->alongside.front();
            EXPECT_EQ(notify.configPath, codexToml().string());
            EXPECT_EQ(notify.before, c.toml.value_or(""));
            EXPECT_NE(notify.after.find(notifyLine()), std::string::npos) << notify.after;
            EXPECT_EQ(notify.backupPath.has_value(), c.toml.has_value());
        }
        EXPECT_EQ(fs::exists(codexToml()), c.toml.has_value()) << "planning writes nothing";
        ASSERT_TRUE(succeeded(integrations.connect(Agent::codex, *planned)));
        EXPECT_EQ(readText(codexToml()), c.listed ? planned->alongside.front().after : *c.toml);
    }

    // Edited between the review and the confirmation: refused, and the edit stays.
    fs::remove_all(m_paths.codexDir);
    fs::create_directories(m_paths.codexDir);
    writeText(codexToml(), mine);
    auto integrations = make();
    auto planned = integrations.plannedChange(Agent::codex);
    ASSERT_TRUE(planned.ok());
    writeText(codexToml(), mine + "# edited\n");
    auto failure = integrations.connect(Agent::codex, *planned);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(failure.error().kind, IntegrationError::Kind::configChangedSincePreview);
    EXPECT_EQ(readText(codexToml()), mine + "# edited\n");
}

// What a file holds: none when there is no file.
std::optional<std::string> contents(const fs::path& file) {
    if (!fs::exists(fs::symlink_status(file))) return std::nullopt;
    return readText(file);
}

// Sets a file to `text`, or removes it for none.
void put(const fs::path& file, const std::optional<std::string>& text) {
    if (text)
        writeText(file, *text);
    else
        fs::remove(file);
}

// Codex's connection writes two files. Every file is checked before either is written: when one
// changed between the review and the confirmation (a file that appeared, or that no longer reads
// as UTF-8, included), nothing is written, not even the helper, and both files stay byte for byte
// as the person left them.
TEST_F(AgentIntegrationsTest, ARefusedCodexConnectWritesNothing) {
    const std::string hooks = "{\"theme\": \"dark\"}";
    const std::string toml = "model = \"o3\"\n[tools]\n";
    const std::string ownNotify = "notify = [\"say\", \"done\"]\n";
    using Text = std::optional<std::string>;
    const struct Case {
        const char* name;
        Text hooksAtReview, tomlAtReview;  // none: no file
        // What changes before the confirmation: nothing unless `edit…` is set, then the file
        // becomes the text, or goes for none.
        bool editHooks;
        Text hooksSince;
        bool editToml;
        Text tomlSince;
        bool refused;
    } cases[] = {
        {"nothing edited", hooks, toml, false, {}, false, {}, false},
        {"nothing edited, no files yet", {}, {}, false, {}, false, {}, false},
        {"nothing edited, the person's notify program", hooks, ownNotify, false, {}, false, {}, false},
        {"hooks.json edited", hooks, toml, true, "{\"theme\": \"light\"}", false, {}, true},
        {"hooks.json no longer UTF-8", hooks, toml, true, "{\"theme\": \"\xff\"}", false, {}, true},
        {"hooks.json removed", hooks, toml, true, {}, false, {}, true},
        {"a hooks.json appeared", {}, toml, true, "{}", false, {}, true},
        {"an empty hooks.json appeared", {}, toml, true, "", false, {}, true},
        {"a hooks.json that is no UTF-8 appeared", {}, toml, true, "\xff\xfe", false, {}, true},
        {"config.toml edited", hooks, toml, false, {}, true, toml + "# edited\n", true},
        {"config.toml no longer UTF-8", hooks, toml, false, {}, true, "model = \"\xff\"\n", true},
        {"config.toml removed", hooks, toml, false, {}, true, {}, true},
        {"a new config.toml", hooks, {}, false, {}, true, toml, true},
        {"an empty config.toml appeared", hooks, {}, false, {}, true, "", true},
        {"the person's notify program removed", hooks, ownNotify, false, {}, true, toml, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_paths.codexDir);
        fs::remove_all(m_paths.supportDir);
        fs::create_directories(m_paths.codexDir);
        put(codexHooks(), c.hooksAtReview);
        put(codexToml(), c.tomlAtReview);
        auto integrations = make();
        auto planned = integrations.plannedChange(Agent::codex);
        ASSERT_TRUE(planned.ok());
        if (c.editHooks) put(codexHooks(), c.hooksSince);
        if (c.editToml) put(codexToml(), c.tomlSince);
        const Text hooksBefore = contents(codexHooks());
        const Text tomlBefore = contents(codexToml());

        auto connected = integrations.connect(Agent::codex, *planned);
        if (c.refused) {
            ASSERT_FALSE(connected.ok());
            EXPECT_EQ(connected.error().kind, IntegrationError::Kind::configChangedSincePreview);
            EXPECT_EQ(contents(codexHooks()), hooksBefore);
            EXPECT_EQ(contents(codexToml()), tomlBefore);
            EXPECT_FALSE(fs::exists(m_paths.supportDir)) << "no helper, no backup";
            EXPECT_NE(integrations.status(Agent::codex), IntegrationStatus::connected());
            continue;
        }
        ASSERT_TRUE(succeeded(connected));
        EXPECT_EQ(contents(codexHooks()), planned->after);
        const bool notifies = c.tomlAtReview != ownNotify;
        EXPECT_EQ(contents(codexToml()), notifies ? planned->alongside.at(0).after : ownNotify);
        if (notifies) {
            EXPECT_NE(readText(codexToml()).find(notifyLine()), std::string::npos);
        }
        EXPECT_EQ(integrations.status(Agent::codex), IntegrationStatus::connected());
    }
}

// The second write failing after the first succeeded (a full disk, here a folder that cannot be
// made) puts the first file back as it was: the connection is written whole or not at all.
TEST_F(AgentIntegrationsTest, AFailedSecondWritePutsTheFirstFileBack) {
    for (const std::optional<std::string>& hooks :
         {std::optional<std::string>("{\"theme\": \"dark\"}"), std::optional<std::string>()}) {
        SCOPED_TRACE(hooks.value_or("no hooks.json"));
        fs::remove_all(m_paths.codexDir);
        fs::create_directories(m_paths.codexDir);
        put(codexHooks(), hooks);
        // config.toml is a link into a folder that a file stands in the way of.
        writeText(m_temp / "blocked", "a file");
        fs::create_symlink(m_temp / "blocked" / "config.toml", codexToml());
        auto integrations = make();
        auto planned = integrations.plannedChange(Agent::codex);
        ASSERT_TRUE(planned.ok());
        ASSERT_EQ(planned->alongside.size(), 1u);

        auto connected = integrations.connect(Agent::codex, *planned);
        ASSERT_FALSE(connected.ok());
        EXPECT_EQ(connected.error().kind, IntegrationError::Kind::other);
        EXPECT_EQ(contents(codexHooks()), hooks);
        EXPECT_TRUE(fs::is_symlink(codexToml()));
        EXPECT_EQ(readText(m_temp / "blocked"), "a file");
        EXPECT_NE(integrations.status(Agent::codex), IntegrationStatus::connected());
    }
}

TEST_F(AgentIntegrationsTest, CodexKeepsThePersonsNotifyProgram) {
    writeText(codexToml(), "notify = [\"say\", \"done\"]\n[tools]\n");
    auto integrations = make();
    ASSERT_TRUE(succeeded(integrations.connect(Agent::codex)));
    EXPECT_EQ(readText(codexToml()), "notify = [\"say\", \"done\"]\n[tools]\n");
    EXPECT_TRUE(fs::exists(codexHooks()));
    EXPECT_EQ(integrations.status(Agent::codex), IntegrationStatus::connected());
    EXPECT_EQ(readText(m_paths.supportDir / "backups/codex/config.toml"), "notify = [\"say\", \"done\"]\n[tools]\n");
}

TEST_F(AgentIntegrationsTest, CodexConfigThatIsNotTextIsLeftAlone) {
    writeText(codexToml(), "model = \"\xff\"\n");
    auto integrations = make();
    auto failure = integrations.connect(Agent::codex);
    ASSERT_FALSE(failure.ok());
    EXPECT_EQ(readText(codexToml()), "model = \"\xff\"\n");
}

TEST_F(AgentIntegrationsTest, SymlinkedSettingsStayALink) {
    const fs::path real = m_temp / "dotfiles/settings.json";
    writeText(real, "{\"theme\": \"dark\"}");
    fs::create_directories(m_paths.claudeDir);
    fs::create_symlink(real, settings());
    auto integrations = make();
    ASSERT_TRUE(succeeded(integrations.connect(Agent::claudeCode)));
    EXPECT_TRUE(fs::is_symlink(settings()));
    EXPECT_NE(readText(real).find("nimbril-hook"), std::string::npos);
    ASSERT_TRUE(succeeded(integrations.disconnect(Agent::claudeCode)));
    EXPECT_EQ(readText(real), "{\n  \"theme\": \"dark\"\n}");
}

TEST_F(AgentIntegrationsTest, CursorNeedsItsFolderToConnectButNotToDisconnect) {
    auto integrations = make();
    auto planned = integrations.plannedChange(Agent::cursor);
    ASSERT_FALSE(planned.ok());
    EXPECT_EQ(planned.error(), IntegrationError::agentNotInstalled(Agent::cursor));
    EXPECT_TRUE(succeeded(integrations.disconnect(Agent::cursor)));
    EXPECT_FALSE(fs::exists(m_paths.cursorDir));

    writeText(m_paths.cursorDir / "hooks.json", "{\"hooks\": {}}");
    ASSERT_TRUE(succeeded(integrations.disconnect(Agent::cursor)));
    EXPECT_EQ(readText(m_paths.cursorDir / "hooks.json"), "{\n  \"version\": 1\n}");
}

TEST_F(AgentIntegrationsTest, MalformedFilesAreNeverWritten) {
    // Cut short, and nested so deep that writing it back would recurse past the stack.
    const std::string deep = R"({"a":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string& text : {std::string("{\"a\": "), deep}) {
        SCOPED_TRACE(text.substr(0, 12));
        writeText(settings(), text);
        auto integrations = make();
        auto planned = integrations.plannedChange(Agent::claudeCode);
        ASSERT_FALSE(planned.ok());
        EXPECT_EQ(planned.error().kind, IntegrationError::Kind::other);
        EXPECT_FALSE(integrations.connect(Agent::claudeCode).ok());
        EXPECT_FALSE(integrations.disconnect(Agent::claudeCode).ok());
        EXPECT_EQ(readText(settings()), text);
    }
}

TEST_F(AgentIntegrationsTest, HookEventsAreTimed) {
    auto integrations = make();
    int changes = 0;
    integrations.setOnChanged([&] { ++changes; });
    integrations.recordHookEvent("dev.nimbril.claude");
    EXPECT_TRUE(integrations.lastEventAt().empty());
    integrations.recordHookEvent("dev.nimbril.codex");
    EXPECT_EQ(integrations.lastEventAt().at(Agent::codex), 1000);
    EXPECT_EQ(changes, 1);
}

TEST_F(AgentIntegrationsTest, ListenersHearEveryChangeBesideTheOneCallbackForAsLongAsTheyListen) {
    fs::create_directories(m_paths.claudeDir);
    auto integrations = make();
    int callbacks = 0;
    int heard = 0;
    integrations.setOnChanged([&] { ++callbacks; });
    auto listening = std::make_unique<Subscription>(integrations.listen([&] { ++heard; }));
    ASSERT_TRUE(integrations.connect(Agent::claudeCode).ok());
    EXPECT_EQ(integrations.status(Agent::claudeCode), IntegrationStatus::connected());
    EXPECT_GT(heard, 0);
    EXPECT_EQ(heard, callbacks) << "told of the same changes";
    // The settings window taking the callback away leaves the listener.
    integrations.setOnChanged({});
    const int before = heard;
    integrations.recordHookEvent("dev.nimbril.codex");
    EXPECT_EQ(heard, before + 1);
    listening.reset();
    integrations.recordHookEvent("dev.nimbril.codex");
    EXPECT_EQ(heard, before + 1) << "nothing once the subscription has gone";
}

}  // namespace agent_integrations_test
}  // namespace nimbril
