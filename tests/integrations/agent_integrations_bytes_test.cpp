#include "app/integrations/agent_integrations.h"

#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace agent_integrations_bytes_test {
namespace fs = std::filesystem;
using testing::readText;
using testing::TempFolder;
using testing::writeText;

// The exact bytes written for a person's Codex hook file with unusual spacing, a hook of their
// own and an integer no double can hold; "@H@" stands for the installed helper's path.
const std::string kConnectedCodexHooks =
    "{\n"
    "  \"hooks\": {\n"
    "    \"Interrupt\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      }\n"
    "    ],\n"
    "    \"PermissionRequest\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 120 codex\",\n"
    "            \"timeout\": 130,\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ],\n"
    "        \"matcher\": \".*\"\n"
    "      }\n"
    "    ],\n"
    "    \"PostToolUse\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ],\n"
    "        \"matcher\": \".*\"\n"
    "      }\n"
    "    ],\n"
    "    \"PreToolUse\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ],\n"
    "        \"matcher\": \".*\"\n"
    "      }\n"
    "    ],\n"
    "    \"SessionEnd\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      }\n"
    "    ],\n"
    "    \"SessionStart\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      }\n"
    "    ],\n"
    "    \"Stop\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"notify-send done\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      },\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      }\n"
    "    ],\n"
    "    \"UserPromptSubmit\": [\n"
    "      {\n"
    "        \"hooks\": [\n"
    "          {\n"
    "            \"command\": \"'@H@' codex dev.nimbril.codex 0 codex\",\n"
    "            \"type\": \"command\"\n"
    "          }\n"
    "        ]\n"
    "      }\n"
    "    ]\n"
    "  },\n"
    "  \"size\": 18446744073709551615\n"
    "}";

std::string withHelper(std::string text, const std::string& helper) {
    for (auto at = text.find("@H@"); at != std::string::npos; at = text.find("@H@", at + helper.size()))
        text.replace(at, 3, helper);
    return text;
}

TEST(AgentIntegrationsBytes, CodexHookFileIsWrittenExactly) {
    TempFolder temp;
    AgentPaths paths{temp / ".claude", temp / ".codex", temp / ".cursor", temp / "support"};
    writeText(temp / "nimbril-hook", "#!/bin/sh\n");
    const std::string mine =
        "{\"hooks\":{\"Stop\":[{\"hooks\":[{\"type\":\"command\",\"command\":\"notify-send done\"}]}]},\n"
        "\t\"size\" :   18446744073709551615 }\n";
    writeText(paths.codexDir / "hooks.json", mine);
    ManualClock clock;
    AgentIntegrations integrations(paths, clock, temp / "nimbril-hook");

    ASSERT_TRUE(succeeded(integrations.connect(Agent::codex)));
    EXPECT_EQ(readText(paths.codexDir / "hooks.json"), withHelper(kConnectedCodexHooks, paths.helperPath().string()));
    ASSERT_TRUE(succeeded(integrations.disconnect(Agent::codex)));
    EXPECT_EQ(readText(paths.codexDir / "hooks.json"),
              "{\n"
              "  \"hooks\": {\n"
              "    \"Stop\": [\n"
              "      {\n"
              "        \"hooks\": [\n"
              "          {\n"
              "            \"command\": \"notify-send done\",\n"
              "            \"type\": \"command\"\n"
              "          }\n"
              "        ]\n"
              "      }\n"
              "    ]\n"
              "  },\n"
              "  \"size\": 18446744073709551615\n"
              "}");
    EXPECT_EQ(readText(paths.supportDir / "backups/codex/hooks.json"), mine);
}

}  // namespace agent_integrations_bytes_test
}  // namespace nimbril
