#include <gtest/gtest.h>

#include "app/base/terminal_text.h"

namespace nimbril {
namespace terminal_text_test {

TEST(TerminalText, ControlCharactersAndBrokenBytesNeverReachTheTerminal) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text", "plain text"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"line\nbreak\r", "line\\x0Abreak\\x0D"},
        {"tab\there", "tab\\x09here"},
        {std::string("nul\0!", 5), "nul\\x00!"},
        {"del\x7f", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\xC2\\x9B31m"},
        {"caf\xc3\xa9 \xe2\x80\x99 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x80\x99 \xf0\x9f\x99\x82"},
        {"broken \xff\xc3", "broken \\xFF\\xC3"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(escapedForTerminal(input), expected);
}

}  // namespace terminal_text_test
}  // namespace nimbril
