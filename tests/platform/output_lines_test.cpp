#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/output_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace output_lines_test {

struct Framing {
    const char* name;
    std::size_t limit;
    std::vector<std::string> reads;
    std::vector<std::string> pieces;  // what the reads complete
    std::vector<std::string> rest;    // what the end of the output adds
};

void PrintTo(const Framing& framing, std::ostream* out) { *out << framing.name; }

class OutputLinesTest : public ::testing::TestWithParam<Framing> {};

TEST_P(OutputLinesTest, CutsReadsIntoWholeLinesWithTheirFeeds) {
    const Framing& framing = GetParam();
    OutputLines lines(framing.limit);
    std::vector<std::string> pieces;
    const auto keep = [&pieces](std::string piece) { pieces.push_back(std::move(piece)); };
    for (const std::string& read : framing.reads) lines.append(read, keep);
    EXPECT_EQ(pieces, framing.pieces);
    pieces.clear();
    lines.finish(keep);
    EXPECT_EQ(pieces, framing.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, OutputLinesTest,
    ::testing::Values(Framing{"a line split over two reads", 100, {"ab", "c\nd"}, {"abc\n"}, {"d"}},
                      Framing{"many lines in one read", 100, {"a\nb\n\nc\n"}, {"a\n", "b\n", "\n", "c\n"}, {}},
                      Framing{"carriage returns stay", 100, {"a\r\n", "\r"}, {"a\r\n"}, {"\r"}},
                      Framing{"a line of exactly the limit", 4, {"abcd\n"}, {"abcd\n"}, {}},
                      Framing{"one over the limit", 4, {"abcde\n"}, {"abcd", "e\n"}, {}},
                      Framing{"an overlong line over reads", 4, {"abc", "defghij\nk"}, {"abcd", "efgh", "ij\n"}, {"k"}},
                      Framing{"an overlong end", 4, {"abcdefgh"}, {"abcd", "efgh"}, {}},
                      Framing{"nothing at all", 4, {"", ""}, {}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FakeChildProcessTest, CutsOutputAsARealChildDoesAndRecordsWhatItWasAsked) {
    FakeChildProcessLauncher launcher;
    std::vector<std::string> seen;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [&seen](std::string_view line) { seen.emplace_back(line); };
    handlers.exited = [&seen](int status) { seen.push_back("exit " + std::to_string(status)); };
    ChildLaunch launched = launcher.launch({"/bin/tool", {}, {}}, std::move(handlers));
    ASSERT_TRUE(launched.child);
    auto& child = launcher.last();

    child.output("par");
    EXPECT_TRUE(seen.empty());
    child.output("t\nlast");
    launched.child->write("one\n");
    launched.child->closeInput();
    launched.child->write("lost\n");
    launched.child->requestTermination();
    child.exit(15);

    EXPECT_EQ(seen, (std::vector<std::string>{"part\n", "last", "exit 15"}));
    EXPECT_EQ(child.writtenLines(), (std::vector<std::string>{"one"}));
    EXPECT_EQ(child.lostWrites(), 1);
    EXPECT_TRUE(child.isInputClosed());
    EXPECT_TRUE(child.wasAskedToTerminate());
    EXPECT_FALSE(launched.child->isRunning());
}

}  // namespace output_lines_test
}  // namespace nimbril
