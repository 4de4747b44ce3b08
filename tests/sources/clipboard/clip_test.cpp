#include "app/sources/builtins/clipboard/clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/base/file_url.h"
#include "app/sources/builtins/clipboard/clip_history.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace clip_test {

using Kind = ClipItem::Kind;

constexpr const char* kToken =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkFkYSJ9.c2lnbmF0dXJl";

Clip textClip(std::string id, std::string text, Kind kind = Kind::Text) {
    Clip clip;
    clip.id = std::move(id);
    clip.kind = kind;
    clip.text = std::move(text);
    return clip;
}

Clip imageClip(std::string id, std::size_t bytes, std::uint8_t fill) {
    Clip clip;
    clip.id = std::move(id);
    clip.kind = Kind::Image;
    clip.imageData = std::vector<std::uint8_t>(bytes, fill);
    return clip;
}

Clip filesClip(std::string id, std::vector<std::string> files) {
    Clip clip;
    clip.id = std::move(id);
    clip.kind = Kind::Files;
    clip.files = std::move(files);
    return clip;
}

std::vector<std::string> ids(const ClipHistory& history) {
    std::vector<std::string> list;
    for (const Clip& clip : history.clips()) list.push_back(clip.id);
    return list;
}

struct PreviewCase {
    std::string name;
    Clip clip;
    std::string preview;
};

class ClipPreviewTable : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(ClipPreviewTable, ShowsOneLine) {
    Clip clip = GetParam().clip;
    clip.inspect(1'767'225'600);
    EXPECT_EQ(clip.preview(), GetParam().preview);
}

Clip sized(Clip clip, double width, double height) {
    clip.imageSize = ImageDimensions{width, height};
    return clip;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClipPreviewTable,
    ::testing::Values(
        PreviewCase{"LinkLosesSchemeWwwAndSlash", textClip("a", " https://www.example.com/ ", Kind::Link),
                    "example.com"},
        PreviewCase{"PrefixesInAnyCase", textClip("a", "HTTPS://WWW.Example.com/a/", Kind::Link), "Example.com/a"},
        PreviewCase{"OnlyOneTrailingSlash", textClip("a", "http://example.com//", Kind::Link), "example.com/"},
        PreviewCase{"WhiteSpaceCollapses", textClip("a", "  one   two\n\n\tthree  "), "one two three"},
        PreviewCase{"TextCutAt200", textClip("a", std::string(300, 'x')), std::string(200, 'x')},
        PreviewCase{"JwtIsHidden", textClip("a", kToken), "JWT · hidden"},
        PreviewCase{"SecretWithoutKind", textClip("a", "export API_TOKEN=abcd1234"),
                    "Hidden · looks like a key or password"},
        PreviewCase{"NoFiles", filesClip("a", {}), "Files"},
        PreviewCase{"OneFile", filesClip("a", {"file:///tmp/report.pdf"}), "report.pdf"},
        PreviewCase{"SeveralFiles", filesClip("a", {"file:///tmp/a.txt", "file:///tmp/b.txt", "file:///tmp/c.txt"}),
                    "a.txt and 2 more"},
        PreviewCase{"ImageWithoutSize", imageClip("a", 4, 1), "Image"},
        PreviewCase{"ImageWithSize", sized(imageClip("a", 4, 1), 1920, 1080.4), "Image · 1920 × 1080"}),
    [](const auto& info) { return info.param.name; });

TEST(ClipTest, SearchTextHoldsAppToolAndTextButNeverAPrivateText) {
    Clip json = textClip("a", R"({"Name": "Ada"})");
    json.app = "Text Editor";
    json.inspect(1'767'225'600);
    EXPECT_EQ(json.search(), R"(text editor json {"name": "ada"})");

    Clip token = textClip("b", kToken);
    token.inspect(1'767'225'600);
    EXPECT_TRUE(token.isPrivate);
    EXPECT_EQ(token.search(), " jwt");
    EXPECT_EQ(token.search().find("eyj"), std::string::npos);

    EXPECT_EQ(imageClip("c", 1, 0).search(), "  image picture");
    EXPECT_EQ(filesClip("d", {"file:///tmp/Report.PDF", "file:///tmp/b.txt"}).search(), "  report.pdf b.txt");
}

TEST(ClipTest, SameCopyIgnoresIdsFormsTimesAndTools) {
    Clip a = textClip("a", "hello");
    Clip b = textClip("b", "hello");
    b.forms["text/html"] = {'<', 'b', '>'};
    b.copiedAt = 99;
    b.app = "Browser";
    EXPECT_TRUE(a.isSameCopy(b));
    EXPECT_FALSE(a.isSameCopy(textClip("c", "hello", Kind::Link)));
    EXPECT_FALSE(a.isSameCopy(textClip("c", "hello!")));
    EXPECT_FALSE(imageClip("x", 3, 1).isSameCopy(imageClip("y", 3, 2)));
}

TEST(ClipHistoryTest, SameTextTwiceKeepsTheNewerAtTheFront) {
    ClipHistory history;
    history.add(textClip("1", "hello"));
    history.add(textClip("2", "other"));
    Clip again = textClip("3", "hello");
    again.forms["text/html"] = {'x'};
    history.add(again);
    EXPECT_EQ(ids(history), (std::vector<std::string>{"3", "2"}));
}

TEST(ClipHistoryTest, KeepsThirtyClips) {
    ClipHistory history;
    for (int i = 0; i < 31; ++i) history.add(textClip(std::to_string(i), "text " + std::to_string(i)));
    ASSERT_EQ(history.clips().size(), 30u);
    EXPECT_EQ(history.clips().front().id, "30");
    EXPECT_EQ(history.clips().back().id, "1");
}

TEST(ClipHistoryTest, ImagesOverTheBudgetGoOldestFirstButTheNewestStays) {
    constexpr std::size_t kForty = 40 * 1024 * 1024;
    ClipHistory history;
    history.add(imageClip("old", kForty, 1));
    history.add(textClip("text", "words"));
    history.add(imageClip("middle", kForty, 2));
    history.add(imageClip("new", kForty, 3));
    EXPECT_EQ(ids(history), (std::vector<std::string>{"new", "middle", "text"}));

    history.add(imageClip("huge", ClipHistory::kImageBudget + 1, 4));
    EXPECT_EQ(ids(history), (std::vector<std::string>{"huge", "text"}));
}

TEST(ClipHistoryTest, RestoreKeepsNewCopiesFirstAndLeavesOutTheirMatches) {
    ClipHistory history;
    history.add(textClip("a", "alpha"));
    history.add(textClip("b", "beta"));
    const std::vector<Clip> cleared = history.clips();
    history.setClips({});
    history.add(textClip("c", "alpha"));
    history.restore(cleared);
    EXPECT_EQ(ids(history), (std::vector<std::string>{"c", "b"}));

    std::vector<Clip> many;
    for (int i = 0; i < 30; ++i) many.push_back(textClip("m" + std::to_string(i), std::to_string(i)));
    history.restore(many);
    EXPECT_EQ(history.clips().size(), 30u);
    EXPECT_EQ(history.clips()[1].id, "b");
}

TEST(ClipHistoryTest, PruneDropsVanishedFiles) {
    TempFolder folder;
    const auto kept = folder.path() / "kept.txt";
    std::ofstream(kept) << "x";
    const std::string gone = fileAddressOf(folder.path() / "gone.txt");
    ClipHistory history;
    history.add(filesClip("all-gone", {gone}));
    history.add(filesClip("some-left", {gone, fileAddressOf(kept)}));
    history.add(textClip("t", "text"));
    int told = 0;
    const auto observation = history.observe([&] { ++told; });
    history.pruneMissingFiles();
    EXPECT_EQ(ids(history), (std::vector<std::string>{"t", "some-left"}));
    EXPECT_EQ(history.clips()[1].files, std::vector<std::string>{fileAddressOf(kept)});
    EXPECT_EQ(told, 1);
    history.pruneMissingFiles();
    EXPECT_EQ(told, 1);
}

TEST(ClipHistoryTest, RemoveTellsEvenWhenNothingMatched) {
    ClipHistory history;
    history.add(textClip("a", "alpha"));
    int told = 0;
    const auto observation = history.observe([&] { ++told; });
    history.remove("missing");
    history.remove("a");
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(history.clips().empty());
}

}  // namespace clip_test
}  // namespace nimbril::testing
