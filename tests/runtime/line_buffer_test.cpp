#include "app/runtime/line_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace line_buffer_test {

struct Framing {
    const char* name;
    std::size_t limit;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
    int overlong;
    std::size_t leftOver;
};

void PrintTo(const Framing& c, std::ostream* out) { *out << c.name; }

const Framing kFramings[] = {
    {"lines within one chunk", 100, {"a\nbb\n"}, {"a", "bb"}, 0, 0},
    {"a line across chunks", 100, {"ab", "c", "d\ne"}, {"abcd"}, 0, 1},
    {"empty lines are lines", 100, {"\n\nx\n"}, {"", "", "x"}, 0, 0},
    {"a carriage return stays in its line", 100, {"a\r\n\r\n"}, {"a\r", "\r"}, 0, 0},
    {"a line at the limit passes", 4, {"ab", "cd\n"}, {"abcd"}, 0, 0},
    {"a line over the limit in one chunk is dropped", 4, {"abcde\nok\n"}, {"ok"}, 1, 0},
    {"a line over the limit across chunks is dropped once", 4, {"abc", "def", "ghi", "j\nok\n"}, {"ok"}, 1, 0},
    {"a line growing past the limit is dropped while it arrives", 4, {"abcdefgh"}, {}, 1, 0},
    {"two long lines give two reports", 2, {"abc\nde", "f\ng\n"}, {"g"}, 2, 0},
};

class LineFraming : public ::testing::TestWithParam<Framing> {};

TEST_P(LineFraming, LinesAndReports) {
    const Framing& framing = GetParam();
    LineBuffer buffer(framing.limit);
    std::vector<std::string> lines;
    int overlong = 0;
    for (const std::string& chunk : framing.chunks)
        buffer.append(
            chunk,
            [&](std::string_view line) {
                lines.emplace_back(line);
                return true;
            },
            [&] { ++overlong; });
    EXPECT_EQ(lines, framing.lines);
    EXPECT_EQ(overlong, framing.overlong);
    EXPECT_EQ(buffer.bufferedBytes(), framing.leftOver);
}

INSTANTIATE_TEST_SUITE_P(Chunks, LineFraming, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LineBuffer, StopsReadingTheChunkWhenAskedAndForgetsPartsOnClear) {
    LineBuffer buffer(100);
    std::vector<std::string> lines;
    auto take = [&](std::string_view line) {
        lines.emplace_back(line);
        return line != "stop";
    };
    buffer.append("a\nstop\nb\n", take, [] {});
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "stop"}));
    buffer.append("part", take, [] {});
    buffer.clear();
    buffer.append("new\n", take, [] {});
    EXPECT_EQ(lines.back(), "new");
}

}  // namespace line_buffer_test
}  // namespace nimbril
