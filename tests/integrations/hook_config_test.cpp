#include "app/integrations/hook_config.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace hook_config_test {

const HookEntries kEntries{"/support/bin/nimbril-hook"};
const std::string kQuoted = "'/support/bin/nimbril-hook'";

ConfigJson parse(const std::string& text) { return parseConfigJson(text).value(); }

ConfigJson connectedRoot(Agent agent, ConfigJson root = ConfigJson::object()) {
    return agent == Agent::cursor ? mergedCursorRoot(std::move(root), kEntries, true)
                                  : mergedHookGroupsRoot(std::move(root), kEntries, agent, true);
}

ConfigJson userGroup(const std::string& command) {
    return {{"hooks", ConfigJson::array({{{"type", "command"}, {"command", command}}})}};
}

TEST(HookEntries, CommandLinesAndEntryShapes) {
    EXPECT_EQ(kEntries.commandLine(Agent::claudeCode, 120),
              kQuoted + " claude-code dev.nimbril.claude-code 120 claude");
    EXPECT_EQ(kEntries.commandLine(Agent::cursor, 0), kQuoted + " cursor dev.nimbril.cursor 0 cursor");
    HookEntries quoted{"/it's/nimbril-hook"};
    EXPECT_EQ(quoted.commandLine(Agent::codex, 0), "'/it'\\''s/nimbril-hook' codex dev.nimbril.codex 0 codex");
    EXPECT_TRUE(quoted.isOwnHook({{"command", "'/it'\\''s/nimbril-hook' anything"}}));

    auto table = hookRegistrations(Agent::claudeCode);
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(
        kEntries.hookGroup(Agent::claudeCode, table[3]),
        parse(
            R"({"hooks":[{"type":"command","command":"'/support/bin/nimbril-hook' claude-code dev.nimbril.claude-code 0 claude"}],"matcher":".*"})"));
    EXPECT_EQ(table[7].event, "PermissionRequest");
    EXPECT_EQ(kEntries.hookGroup(Agent::claudeCode, table[7])["hooks"][0]["timeout"], 130);
    EXPECT_EQ(hookRegistrations(Agent::codex).size(), 8u);
    ASSERT_EQ(hookRegistrations(Agent::cursor).size(), 12u);
    EXPECT_EQ(
        kEntries.cursorEntry(hookRegistrations(Agent::cursor)[0]),
        parse(
            R"({"command":"'/support/bin/nimbril-hook' cursor dev.nimbril.cursor 0 cursor","type":"command","timeout":10})"));
}

TEST(HookEntries, NotifyArrayEscapesThePath) {
    EXPECT_EQ(kEntries.notifyLine(),
              R"(notify = ["/support/bin/nimbril-hook", "codex", "dev.nimbril.codex", "0", "codex", "--notify-json"])");
    HookEntries odd{"/a\"b\\c/nimbril-hook"};
    EXPECT_EQ(odd.tomlNotifyArray().substr(0, 24), R"(["/a\"b\\c/nimbril-hook")");
}

TEST(HookEntries, OwnEntryTests) {
    struct Case {
        const char* name;
        ConfigJson value;
        bool ownHook;
        bool ownGroup;
    } cases[] = {
        {"own hook", {{"command", kQuoted + " x"}}, true, false},
        {"number command", {{"command", 3}}, false, false},
        {"path without quotes", {{"command", "/support/bin/nimbril-hook codex"}}, false, false},
        {"own group", userGroup(kQuoted + " codex"), false, true},
        {"empty object", ConfigJson::object(), false, false},
        {"empty hooks", {{"hooks", ConfigJson::array()}}, false, false},
        {"mixed group",
         {{"hooks", ConfigJson::array({{{"command", kQuoted + " a"}}, {{"command", "mine"}}})}},
         false,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kEntries.isOwnHook(c.value), c.ownHook) << c.name;
        EXPECT_EQ(kEntries.isOwnGroup(c.value), c.ownGroup) << c.name;
    }
}

TEST(HookStatus, GroupRules) {
    ConfigJson connected = connectedRoot(Agent::claudeCode);
    ConfigJson withUser = connected;
    withUser["hooks"]["PreToolUse"].insert(withUser["hooks"]["PreToolUse"].begin(), userGroup("lint"));
    ConfigJson extraOwn = connected;
    extraOwn["hooks"]["Elsewhere"] = ConfigJson::array({userGroup(kQuoted + " old")});
    ConfigJson shortWait = connected;
    shortWait["hooks"]["PermissionRequest"][0]["hooks"][0]["timeout"] = 60;
    ConfigJson inside = {
        {"hooks",
         {{"Stop", ConfigJson::array(
                       {{{"hooks", ConfigJson::array({{{"command", "mine"}}, {{"command", kQuoted + " x"}}})}}})}}}};
    ConfigJson codexOnly = connectedRoot(Agent::codex);

    struct Case {
        const char* name;
        ConfigJson root;
        Agent agent;
        IntegrationStatus::Kind kind;
    } cases[] = {
        {"empty", ConfigJson::object(), Agent::claudeCode, IntegrationStatus::Kind::disconnected},
        {"hooks not an object", {{"hooks", 3}}, Agent::claudeCode, IntegrationStatus::Kind::disconnected},
        {"only the user's",
         {{"hooks", {{"Stop", ConfigJson::array({userGroup("mine")})}}}},
         Agent::claudeCode,
         IntegrationStatus::Kind::disconnected},
        {"connected", connected, Agent::claudeCode, IntegrationStatus::Kind::connected},
        {"with a user's group", withUser, Agent::claudeCode, IntegrationStatus::Kind::connected},
        {"thirteen own", extraOwn, Agent::claudeCode, IntegrationStatus::Kind::outdated},
        {"other timeout", shortWait, Agent::claudeCode, IntegrationStatus::Kind::outdated},
        {"inside a user's group", inside, Agent::claudeCode, IntegrationStatus::Kind::outdated},
        {"codex table", codexOnly, Agent::codex, IntegrationStatus::Kind::connected},
        {"another agent's table", codexOnly, Agent::claudeCode, IntegrationStatus::Kind::outdated},
    };
    for (const Case& c : cases) EXPECT_EQ(hookGroupsStatus(c.root, kEntries, c.agent).kind, c.kind) << c.name;
}

TEST(HookStatus, CursorRules) {
    ConfigJson connected = connectedRoot(Agent::cursor);
    connected.erase("version");
    EXPECT_EQ(cursorEntriesStatus(connected, kEntries), IntegrationStatus::connected()) << "version is not looked at";
    connected["hooks"]["stop"][0]["timeout"] = 11;
    EXPECT_EQ(cursorEntriesStatus(connected, kEntries), IntegrationStatus::outdated());
    EXPECT_EQ(cursorEntriesStatus(ConfigJson::object(), kEntries), IntegrationStatus::disconnected());
}

TEST(HookMerge, TheAppsGroupsComeAfterThePersonsAndLeaveAlone) {
    ConfigJson root = {{"model", "x"}, {"hooks", {{"Stop", ConfigJson::array({userGroup("mine")})}, {"Custom", 7}}}};
    ConfigJson connected = mergedHookGroupsRoot(root, kEntries, Agent::claudeCode, true);
    EXPECT_EQ(connected["model"], "x");
    EXPECT_EQ(connected["hooks"]["Custom"], 7);
    ASSERT_EQ(connected["hooks"]["Stop"].size(), 2u);
    EXPECT_EQ(connected["hooks"]["Stop"][0], userGroup("mine"));
    EXPECT_TRUE(kEntries.isOwnGroup(connected["hooks"]["Stop"][1]));
    EXPECT_EQ(mergedHookGroupsRoot(connected, kEntries, Agent::claudeCode, true), connected) << "connecting again";
    EXPECT_EQ(mergedHookGroupsRoot(connected, kEntries, Agent::claudeCode, false), root);
}

TEST(HookMerge, DisconnectDropsEmptyEventsAndHooksButKeepsMixedGroups) {
    ConfigJson onlyOwn = connectedRoot(Agent::codex, {{"other", true}});
    EXPECT_EQ(mergedHookGroupsRoot(onlyOwn, kEntries, Agent::codex, false), ConfigJson({{"other", true}}));
    ConfigJson mixed = {
        {"hooks",
         {{"Stop", ConfigJson::array(
                       {{{"hooks", ConfigJson::array({{{"command", "mine"}}, {{"command", kQuoted + " x"}}})}}})}}}};
    EXPECT_EQ(mergedHookGroupsRoot(mixed, kEntries, Agent::codex, false), mixed);
}

TEST(HookMerge, CursorVersion) {
    EXPECT_EQ(mergedCursorRoot(ConfigJson::object(), kEntries, false), ConfigJson({{"version", 1}}));
    EXPECT_EQ(mergedCursorRoot({{"version", 3}}, kEntries, false), ConfigJson({{"version", 3}}));
    EXPECT_EQ(mergedCursorRoot({{"version", "2"}}, kEntries, false), ConfigJson({{"version", 1}}));
    ConfigJson connected =
        mergedCursorRoot({{"hooks", {{"stop", ConfigJson::array({{{"command", "mine"}}})}}}}, kEntries, true);
    ASSERT_EQ(connected["hooks"]["stop"].size(), 2u);
    EXPECT_EQ(connected["hooks"]["stop"][0]["command"], "mine");
}

TEST(CodexNotify, Merges) {
    const std::string own = kEntries.notifyLine();
    struct Case {
        const char* name;
        std::string text;
        bool enable;
        std::string expected;
    } cases[] = {
        {"no file", "", true, own},
        {"before the first table", "model = \"o3\"\n[tools]\nnotify = 1\n", true,
         "model = \"o3\"\n" + own + "\n[tools]\nnotify = 1\n"},
        {"after an ending line feed", "model = \"o3\"\n", true, "model = \"o3\"\n\n" + own},
        {"the person's own program", "notify = [\"say\"]\n[x]\n", true, "notify = [\"say\"]\n[x]\n"},
        {"an older line of the app", "notify = [\"/support/bin/nimbril-hook\", \"old\"]\n[x]", true, own + "\n[x]"},
        {"removed", "a = 1\n" + own + "\n[x]\n", false, "a = 1\n[x]\n"},
        {"nothing to remove", "a = 1\n", false, "a = 1\n"},
        {"inside a multi-line string", "a = \"\"\"\nnotify = [\"/support/bin/nimbril-hook\"]\n\"\"\"\n", false,
         "a = \"\"\"\nnotify = [\"/support/bin/nimbril-hook\"]\n\"\"\"\n"},
        {"inside a table", "[x]\nnotify = [\"/support/bin/nimbril-hook\"]", false,
         "[x]\nnotify = [\"/support/bin/nimbril-hook\"]"},
        // CR LF files: the person's lines keep their carriage returns; the app's line has none.
        {"CR LF, replaced", "a = 1\r\n" + own + " \r\n[x]\r\n", true, "a = 1\r\n" + own + "\n[x]\r\n"},
        {"CR LF, inserted", "a = 1\r\n[x]\r\n", true, "a = 1\r\n" + own + "\n[x]\r\n"},
        {"CR LF, appended", "a = 1\r\n", true, "a = 1\r\n\n" + own},
        {"CR LF, removed", "a = 1\r\n" + own + "\r\n[x]\r\n", false, "a = 1\r\n[x]\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(mergedCodexNotify(c.text, kEntries, c.enable), c.expected) << c.name;
}

TEST(CodexNotify, RecognisesItsLineWhenThePathNeedsEscaping) {
    HookEntries odd{"/a\"b\\c/nimbril-hook"};
    const std::string line = odd.notifyLine();
    EXPECT_EQ(mergedCodexNotify(line + "\n[x]", odd, false), "[x]");
    EXPECT_EQ(mergedCodexNotify(line, odd, true), line) << "not taken for the person's own program";
}

}  // namespace hook_config_test
}  // namespace nimbril
