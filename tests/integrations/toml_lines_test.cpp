#include "app/integrations/toml_lines.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace toml_lines_test {

using toml_lines::dottedKey;
using toml_lines::isTableHeader;
using toml_lines::startsInsideMultilineString;
using toml_lines::tableName;

TEST(TomlLines, MultilineStrings) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<bool> inside;
    } cases[] = {
        {{"a = \"\"\"", "[x]", "\"\"\"", "[y]"}, {false, true, true, false}},
        {{"a = '''", "[x] \"\"\"", "'''", "b"}, {false, true, true, false}},
        {{"a = \"x\\\"\"\"\"", "b"}, {false, false}},                   // an escaped quote does not end the string
        {{"a = 'x\\'", "b = \"\"\"", "c"}, {false, false, true}},       // a literal string ends at its next '
        {{"# \"\"\"", "b"}, {false, false}},                            // nothing opens inside a comment
        {{"a = \"\"\"\"", "\"\"\"", "c"}, {false, true, false}},        // four quotes open with the first three
        {{"a = \"\"\"x\\", "\"\"\" more", "c"}, {false, true, false}},  // an escape at the end of a line
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(startsInsideMultilineString(c.lines), c.inside) << c.lines.size();
}

TEST(TomlLines, TableHeaders) {
    struct Case {
        const char* line;
        bool header;
    } cases[] = {
        {"[a.b] # comment", true}, {"   [[a.b]]", true}, {"[]", false},      {"[[a]", false},
        {"[a[b]]", false},         {"[\"a#b\"]", false}, {"a = [1]", false}, {"[a]\r", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isTableHeader(c.line), c.header) << c.line;
}

TEST(TomlLines, NamesAndKeys) {
    EXPECT_EQ(tableName("[mcp_servers . \"nimbril\"]"), "mcp_servers.nimbril");
    EXPECT_EQ(tableName("[[mcp_servers . \"nimbril\"]]"), "mcp_servers.nimbril");
    EXPECT_EQ(tableName("mcp_servers.nimbril = {}"), std::nullopt);
    EXPECT_EQ(dottedKey(" 'a.b' . c "), "a.b.c");
    EXPECT_EQ(dottedKey("\" x \""), "x");
}

}  // namespace toml_lines_test
}  // namespace nimbril
