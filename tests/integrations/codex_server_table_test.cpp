#include "app/integrations/codex_server_table.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace codex_server_table_test {

const std::string kTable =
    "[mcp_servers.nimbril]\n"
    "command = \"/support/bin/vesk\"\n"
    "args = [\"mcp\"]\n"
    "tool_timeout_sec = 660\n";
const std::optional<std::string> kPath = "/support/bin/vesk";

TEST(CodexServerTable, SevenPartFileKeepsEveryLineOfThePerson) {
    const std::string file =
        "model = \"o3\"\n"
        "\n"
        "# my servers\n"
        "[mcp_servers.nimbril]\n"
        "command = \"/old/vesk\"\n"
        "\n"
        "# the docs server\n"
        "[mcp_servers.docs]\n"
        "command = \"docs\"\n";
    const std::string connected =
        "model = \"o3\"\n"
        "\n"
        "# my servers\n"
        "\n"
        "# the docs server\n"
        "[mcp_servers.docs]\n"
        "command = \"docs\"\n"
        "\n" +
        kTable;
    EXPECT_EQ(codexConfig(file, kPath), connected);
    EXPECT_EQ(codexConfig(connected, kPath), connected) << "connecting again changes nothing";
    EXPECT_EQ(codexConfig(connected, std::nullopt),
              "model = \"o3\"\n\n# my servers\n\n# the docs server\n[mcp_servers.docs]\ncommand = \"docs\"\n");
}

TEST(CodexServerTable, Edits) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> path;
        std::string expected;
    } cases[] = {
        {"empty file", "", kPath, kTable},
        {"only the app's table removed", kTable, std::nullopt, ""},
        {"nothing to remove stays byte for byte", "a = 1\n\n\n", std::nullopt, "a = 1\n\n\n"},
        {"inline table under mcp_servers",
         "[mcp_servers]\nnimbril = { command = \"x\" }\nother = { command = \"y\" }\n", std::nullopt,
         "[mcp_servers]\nother = { command = \"y\" }\n"},
        {"top-level dotted inline table", "mcp_servers.nimbril = { command = \"x\" }\na = 1\n", std::nullopt,
         "a = 1\n"},
        {"top-level dotted key that is no table", "mcp_servers.nimbril = 3\n", std::nullopt,
         "mcp_servers.nimbril = 3\n"},
        {"sub-table belongs", "[mcp_servers.nimbril.env]\nA = \"1\"\n[x]\n", std::nullopt, "[x]\n"},
        {"a name that only starts alike", "[mcp_servers.nimbrilx]\nA = 1\n", std::nullopt,
         "[mcp_servers.nimbrilx]\nA = 1\n"},
        {"header inside a multi-line string", "a = '''\n[mcp_servers.nimbril]\n'''\n", std::nullopt,
         "a = '''\n[mcp_servers.nimbril]\n'''\n"},
        {"multi-line string inside the table stays with it",
         "[mcp_servers.nimbril]\nx = \"\"\"\n[other]\n\"\"\"\n[y]\n", std::nullopt, "[y]\n"},
        {"CR LF throughout", "a = 1\r\n[b]\n", kPath,
         "a = 1\r\n[b]\r\n\r\n[mcp_servers.nimbril]\r\ncommand = \"/support/bin/vesk\"\r\nargs = [\"mcp\"]\r\n"
         "tool_timeout_sec = 660\r\n"},
        {"escaped path", "", std::string("/a\"b\\c/vesk"),
         "[mcp_servers.nimbril]\ncommand = \"/a\\\"b\\\\c/vesk\"\nargs = [\"mcp\"]\ntool_timeout_sec = 660\n"},
        {"trailing blanks kept, last blank lines dropped", "a = 1  \n\n", kPath, "a = 1  \n\n" + kTable},
    };
    for (const Case& c : cases) EXPECT_EQ(codexConfig(c.text, c.path), c.expected) << c.name;
}

TEST(CodexServerTable, ServerLines) {
    EXPECT_EQ(codexServerLines("a = 1\n[x]\n"), std::nullopt);
    EXPECT_EQ(codexServerLines(
                  "[mcp_servers.nimbril]\n# mine\n  command = \"v\"\nargs = [\"mcp\"]\ntool_timeout_sec = 660\n"),
              (std::vector<std::string>{"command = \"v\"", "args = [\"mcp\"]", "tool_timeout_sec = 660"}));
    auto lines = codexLines("a\r\nb\n");
    EXPECT_EQ(lines.newline, "\r\n");
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"a", "b"}));
}

}  // namespace codex_server_table_test
}  // namespace nimbril
