#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/tools/page/code_clip.h"
#include "app/tools/page/generated_file.h"
#include "app/tools/page/marked_text.h"
#include "app/tools/page/swatch_look.h"
#include "app/tools/page/table_value_font.h"

namespace nimbril {
namespace tool_page_rules_test {

std::string lines(int count, bool finalFeed) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i);
        if (i + 1 < count || finalFeed) text += '\n';
    }
    return text;
}

TEST(CodeClip, CutsAtTheLineOrCharacterLimit) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t shownBytes;
        std::int64_t hidden;
    };
    const std::string exact300 = lines(300, false);
    const std::string feed300 = lines(300, true);
    const std::string more = lines(1534, false);
    const std::string long30001(30'001, 'x');
    const std::string long30000(30'000, 'x');
    std::string crlf;
    for (int i = 0; i < 400; ++i) crlf += "ab\r\n";  // 1,200 characters, no line feeds
    std::string crlfLong;
    for (int i = 0; i < 10'001; ++i) crlfLong += "ab\r\n";  // 30,003 characters
    std::string accents;
    for (int i = 0; i < 30'001; ++i) accents += "e\xCC\x81";  // one character of three bytes each
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"300 lines without a final feed", exact300, exact300.size(), 0},
        {"one more line feed", feed300, feed300.size() - 1, 1},
        {"1,534 lines", more, lines(300, false).size(), 1234},
        {"30,001 characters", long30001, 30'000, 1},
        {"30,000 characters", long30000, 30'000, 0},
        {"CR LF is no line feed", crlf, crlf.size(), 0},
        {"CR LF cut by characters", crlfLong, 30'000 / 3 * 4, 1},
        {"graphemes, not bytes", accents, 30'000 * 3, 1},
        {"feeds after the cut are skipped", lines(300, false) + "\n\n\n", exact300.size(), 1},
        {"feeds after the cut, then text", lines(300, false) + "\n\n\nmore\nand", exact300.size(), 2},
    };
    for (const auto& c : cases) {
        const CodeClip clip = clipCode(c.text);
        EXPECT_EQ(clip.shown.size(), c.shownBytes) << c.name;
        EXPECT_EQ(clip.shown, std::string_view(c.text).substr(0, c.shownBytes)) << c.name;
        EXPECT_EQ(clip.hiddenLines, c.hidden) << c.name;
    }
}

TEST(CodeClip, AHugeTextIsCutEarly) {
    std::string big(20'000'000, 'a');
    for (std::size_t i = 100; i < big.size(); i += 100) big[i] = '\n';
    const CodeClip clip = clipCode(big);
    EXPECT_EQ(clip.shown.size(), 299u * 100 + 100);
    EXPECT_EQ(clip.hiddenLines, 1 + static_cast<std::int64_t>((big.size() - 1) / 100) - 300);
}

TEST(CodeClip, NoticeCountsInTheLocale) {
    EXPECT_EQ(hiddenLinesNotice(1, "en_US"), "1 more line \u00B7 Copy to get everything");
    EXPECT_EQ(hiddenLinesNotice(1234, "en_US"), "1,234 more lines \u00B7 Copy to get everything");
    EXPECT_EQ(hiddenLinesNotice(1234, "de_DE"), "1.234 more lines \u00B7 Copy to get everything");
}

TEST(ToolTable, LooksLikeCode) {
    struct Case {
        const char* text;
        bool code;
    };
    const Case cases[] = {
        {"1.2.3", true},
        {"urn:uuid:abc", true},
        {"me@example.com", true},
        {"/usr/bin", true},
        {"a b/c", true},
        {"deadbeef00", true},
        {"Hello", false},
        {"two words", false},
        {"v1", false},
        {"a-b", false},
        {"12 34", false},
        {"sha-1", true},
        {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4", true},  // Arabic-Indic digits
        {"ok\tgo1", false},
        {"", false},
        {"Zürich", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looksLikeCode(c.text), c.code) << c.text;
}

class GeneratedFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tool-page-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "qr");
        std::filesystem::create_directories(root_ / "qrx");
        std::ofstream(root_ / "qr" / "code.png") << "x";
        std::ofstream(root_ / "qrx" / "code.png") << "x";
        std::filesystem::create_directory_symlink(root_ / "qr", root_ / "link");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(GeneratedFile, OnlyInsideThePrivateFolder) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::filesystem::path folder;
        bool generated;
    };
    const Case cases[] = {
        {"inside", root_ / "qr" / "code.png", root_ / "qr", true},
        {"folder given with a slash", root_ / "qr" / "code.png", root_ / "qr/", true},
        {"a sibling with the same start", root_ / "qrx" / "code.png", root_ / "qr", false},
        {"through a link to the folder", root_ / "link" / "code.png", root_ / "qr", true},
        {"folder given as the link", root_ / "qr" / "code.png", root_ / "link", true},
        {"climbing out", root_ / "qr" / ".." / "qrx" / "code.png", root_ / "qr", false},
        {"the folder itself", root_ / "qr", root_ / "qr", false},
        {"no folder", root_ / "qr" / "code.png", {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isGenerated(c.file, c.folder), c.generated) << c.name;
}

TEST(ToolSwatch, LabelAndInk) {
    struct Case {
        const char* text;
        const char* label;
        bool read;
        SwatchLook::Ink ink;
    };
    const Case cases[] = {
        {"#7c3aed", "#7C3AED", true, SwatchLook::Ink::white},
        {"#ffffff", "#FFFFFF", true, SwatchLook::Ink::black},
        {"#000", "#000", true, SwatchLook::Ink::white},
        {"rgb(250, 250, 0)", "rgb(250, 250, 0)", true, SwatchLook::Ink::black},
        // Judged over white: nearly clear black reads as white paper.
        {"#00000010", "#00000010", true, SwatchLook::Ink::black},
        {"#000000ff", "#000000FF", true, SwatchLook::Ink::white},
        {"not a colour", "not a colour", false, SwatchLook::Ink::primary},
    };
    for (const auto& c : cases) {
        const SwatchLook look = SwatchLook::of(c.text);
        EXPECT_EQ(look.label, c.label) << c.text;
        EXPECT_EQ(look.color.has_value(), c.read) << c.text;
        EXPECT_EQ(look.ink, c.ink) << c.text;
    }
    EXPECT_DOUBLE_EQ(inkOpacity(SwatchLook::Ink::white), 0.94);
    EXPECT_DOUBLE_EQ(inkOpacity(SwatchLook::Ink::black), 0.85);
}

TEST(ToolMarkedText, SkippedRangesKeepTheirPlace) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<ToolRange> ranges;
        std::vector<MarkedStretch> stretches;
    };
    const Case cases[] = {
        {"second empty", "abcdefgh", {{0, 2}, {3, 0}, {4, 2}}, {{0, 2, 0.45}, {4, 2, 0.45}}},
        {"alternating", "abcdefgh", {{0, 1}, {2, 1}, {4, 1}}, {{0, 1, 0.45}, {2, 1, 0.28}, {4, 1, 0.45}}},
        {"outside", "abc", {{2, 2}, {0, 3}}, {{0, 3, 0.28}}},
        {"negative", "abc", {{-1, 2}, {3, 1}}, {}},
        {"UTF-16 units: an emoji is two",
         "a\xF0\x9F\x98\x80"
         "b",
         {{1, 2}, {3, 1}, {4, 1}},
         {{1, 2, 0.45}, {3, 1, 0.28}}},
        {"huge length", "abc", {{1, INT64_MAX}}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(markedStretches(c.text, c.ranges), c.stretches) << c.name;
}

TEST(ToolMarkedText, ShowsTheFirst30000Characters) {
    const std::string text(30'010, 'y');
    EXPECT_EQ(markedShownText(text).size(), 30'000u);
    EXPECT_EQ(markedShownText("short"), "short");
    std::string accents;
    for (int i = 0; i < 30'002; ++i) accents += "e\xCC\x81";
    EXPECT_EQ(markedShownText(accents).size(), 90'000u);
}

}  // namespace tool_page_rules_test
}  // namespace nimbril
