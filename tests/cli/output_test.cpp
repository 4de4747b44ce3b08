#include "cli/output.h"

#include <gtest/gtest.h>

namespace nimbril::vesk {
namespace output_test {

TEST(PlainText, TerminalReduction) {
    struct Case {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"\x1b[1;32mgreen\x1b[0m word", "green word"},
        {"old\x1b[2Knew", "old\rnew"},
        {"old\x1b[Gnew", "old\rnew"},
        {"old\x1b[1Gnew", "old\rnew"},
        {"old\x1b[5Gnew", "oldnew"},
        {"old\x1b[Knew", "oldnew"},
        {"spin |\b/\b-\b\\\bdone", "spin done"},
        {"\bstart", "start"},
        {"line\n\bnext", "line\nnext"},
        {"é\bx", "x"},
        {"a\tb", "a b"},
        {std::string("bell\x07 nul\x00 del\x7f!", 16), "bell nul del!"},
        {"title\x1b]0;window title\x07 after", "title after"},
        {"osc\x1b]8;;http://x\x1b\\link", "osclink"},
        {"charset\x1b(Bok", "charsetok"},
        {"keypad\x1b=on", "keypadon"},
        {"cut\x1b[12", "cut"},
        {"lone\x1b", "lone"},
        {"bad\xff\xfe utf8 ok é", "bad utf8 ok é"},
    };
    for (const auto& c : cases) EXPECT_EQ(plainText(c.bytes), c.expected) << c.bytes;
}

TEST(LastLine, LatestMeaningfulLine) {
    struct Case {
        std::string bytes;
        bool truncated;
        std::string expected;
    } cases[] = {
        {"first\nsecond\n\n   \n", false, "second"},
        {"40%\r41%\r42%", false, "42%"},
        {"progress 10%\r\n", false, "progress 10%"},
        {"partial head\nwhole line\n", true, "whole line"},
        {"only partial", true, "only partial"},
        {"  \t \x01\x02\r\n \x1b[0m ", false, ""},
        {"a   lot \t of\u00A0space", false, "a lot of space"},
    };
    for (const auto& c : cases) EXPECT_EQ(lastLine(c.bytes, c.truncated), c.expected) << c.bytes;
}

TEST(Outputs, TailKeepsItsEndAndDropsThePartialFirstLine) {
    Outputs outputs;
    Tail& tail = outputs.stream();
    std::string big(40000, 'x');
    big[39000] = '\n';  // the kept 16 KiB begins inside a line
    big.replace(39001, 9, "last line");
    tail.write(big);
    EXPECT_EQ(outputs.snapshot().line, "last line" + std::string(40000 - 39010, 'x'));
}

TEST(Outputs, MostRecentVisibleTailWins) {
    Outputs outputs;
    Tail& out = outputs.stream();
    Tail& err = outputs.stream();
    out.write("from stdout\n");
    err.write("from stderr\n");
    EXPECT_EQ(outputs.snapshot().line, "from stderr");
    out.write("stdout again\n");
    err.write("   \n");  // nothing visible: does not count as the latest
    EXPECT_EQ(outputs.snapshot().line, "stdout again");
    Outputs quiet;
    quiet.stream().write(" \t\x01\r\n");
    EXPECT_EQ(quiet.snapshot().line, "");
}

TEST(Outputs, ProgressBarRedrawnWithCarriageReturns) {
    Outputs outputs;
    Tail& tail = outputs.stream();
    tail.write("Downloading 40%");
    Snapshot first = outputs.snapshot();
    EXPECT_EQ(first.line, "Downloading 40%");
    EXPECT_FALSE(first.progress);
    EXPECT_EQ(first.step, "");
    tail.write("\rDownloading 41%");
    Snapshot second = outputs.snapshot();
    EXPECT_TRUE(second.progress);
    EXPECT_DOUBLE_EQ(second.fraction, 0.41);
    EXPECT_EQ(second.step, "Downloading 41%");
    tail.write("\nunpacking\n");
    Snapshot third = outputs.snapshot();
    EXPECT_EQ(third.line, "unpacking");
    EXPECT_TRUE(third.progress);
    EXPECT_DOUBLE_EQ(third.fraction, 0.41);
    EXPECT_EQ(third.step, "");
}

}  // namespace output_test
}  // namespace nimbril::vesk
