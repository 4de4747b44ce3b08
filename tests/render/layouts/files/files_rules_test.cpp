#include "app/render/layouts/files/files_rules.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/render/components/file_drag_gesture.h"
#include "app/tools/file_noun.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace files_rules_test {

using namespace FilesRules;

std::filesystem::path writeFile(const std::filesystem::path& folder, const std::string& name, std::size_t bytes) {
    const auto path = folder / name;
    std::ofstream(path) << std::string(bytes, 'x');
    return path;
}

TEST(FilesRulesTest, TheSummaryNamesTheKindAndAddsTheSize) {
    testing::TempFolder folder;
    const auto a = writeFile(folder.path(), "a.png", 1500);
    const auto b = writeFile(folder.path(), "b.JPG", 2500);
    const auto pdf = writeFile(folder.path(), "c.pdf", 0);
    const auto inner = folder.path() / "shots";
    std::filesystem::create_directory(inner);
    writeFile(inner, "d.png", 1000);
    struct Case {
        std::vector<std::filesystem::path> files;
        const char* summary;
    };
    const Case cases[] = {
        {{a, b}, "2 images \u00b7 4 KB"},         {{a, inner}, "2 items \u00b7 2.5 KB"},
        {{a, pdf}, "2 files \u00b7 1.5 KB"},      {{pdf}, "1 PDF"},
        {{a}, "1 image \u00b7 1.5 KB"},           {{}, "0 files"},
        {{folder.path() / "gone.txt"}, "1 file"},
    };
    for (const Case& c : cases) EXPECT_EQ(summary(c.files, std::to_string(c.files.size())), c.summary) << c.summary;
}

TEST(FilesRulesTest, ARowShowsNoSizeBelowOneByte) {
    testing::TempFolder folder;
    EXPECT_EQ(sizeText(writeFile(folder.path(), "empty.txt", 0)), std::nullopt);
    EXPECT_EQ(sizeText(folder.path() / "missing"), std::nullopt);
    EXPECT_TRUE(sizeText(writeFile(folder.path(), "some.txt", 10)).has_value());
}

TEST(FilesRulesTest, FileNounWords) {
    EXPECT_EQ(FileNoun{FileNoun::Kind::pdf}.count(3), "3 PDFs");
    EXPECT_EQ(FileNoun{FileNoun::Kind::image}.count(1), "1 image");
    EXPECT_EQ(FileNoun{FileNoun::Kind::file}.count(1, std::filesystem::path("/x/report.pdf")), "report.pdf");
    EXPECT_EQ(FileNoun{FileNoun::Kind::item}.count(0), "0 items");
    EXPECT_EQ(FileNoun::kindOf("/x/clip.MOV"), FileNoun::Kind::video);
    EXPECT_EQ(FileNoun::kindOf("/x/notes"), FileNoun::Kind::file);
}

TEST(FilesRulesTest, TheStackFansUpToThreeFiles) {
    struct Case {
        std::size_t files;
        std::vector<double> degrees;
        std::vector<double> offsets;
        double width;
    };
    const Case cases[] = {
        {0, {}, {}, 24},
        {1, {0}, {0}, 24},
        {2, {-6, 0}, {0, 12}, 36},
        {3, {-12, -6, 0}, {0, 12, 24}, 48},
        {10, {-12, -6, 0}, {0, 12, 24}, 48},
    };
    for (const Case& c : cases) {
        const auto layers = stackLayers(c.files);
        ASSERT_EQ(layers.size(), c.degrees.size()) << c.files;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            EXPECT_DOUBLE_EQ(layers[i].degrees, c.degrees[i]);
            EXPECT_DOUBLE_EQ(layers[i].offset, c.offsets[i]);
        }
        EXPECT_DOUBLE_EQ(stackWidth(c.files), c.width) << c.files;
    }
    EXPECT_EQ(stackTooltip(1), "Drag it where you need it");
    EXPECT_EQ(stackTooltip(10), "Drag all 10 where you need them");
    EXPECT_EQ(overflowLine("1,000"), "And 1,000 more \u00b7 Drag all takes every one");
}

TEST(FilesRulesTest, PathsGoOutUnescaped) {
    const auto shown = paths({"file:///home/me/My%20Report%202026.pdf", "/tmp/plain name.txt"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(airDropAction(shown[0]).id, "airdrop:/home/me/My Report 2026.pdf");
    EXPECT_EQ(removeAction(shown[1]).id, "remove:/tmp/plain name.txt");
    EXPECT_EQ(removeAction(shown[1]).label, "Remove");
    EXPECT_EQ(deliveredAction().id, "delivered");
    EXPECT_EQ(deliveredAction().label, "Dragged out");
    EXPECT_EQ(deliveredText(shown), "/home/me/My Report 2026.pdf\n/tmp/plain name.txt");
}

TEST(FileDragGestureTest, MoreThanThreePointsStartsOneDragAndLessIsAClick) {
    struct Case {
        double dx, dy;
        bool drags;
    };
    const Case cases[] = {{2, 0, false}, {3, 0, false}, {2.2, 2.2, true}, {4, 0, true}, {0, -3.01, true}};
    for (const Case& c : cases) {
        FileDragGesture gesture;
        gesture.press({100, 100});
        EXPECT_EQ(gesture.moveTo({100 + c.dx, 100 + c.dy}, true), c.drags) << c.dx << "," << c.dy;
        if (c.drags) {
            EXPECT_FALSE(gesture.moveTo({100 + 10 * c.dx, 100 + 10 * c.dy}, true)) << "one drag per press";
        }
        EXPECT_EQ(gesture.release(), !c.drags) << "a click shows the files";
    }
    FileDragGesture empty;
    empty.press({0, 0});
    EXPECT_FALSE(empty.moveTo({50, 0}, false)) << "nothing to drag";
    FileDragGesture unpressed;
    EXPECT_FALSE(unpressed.moveTo({50, 0}, true));
    EXPECT_FALSE(unpressed.release());
}

TEST(FileDragGestureTest, IconsFanFivePointsRightAndDown) {
    const auto frames = FileDragGesture::iconFrames({100, 200}, 3);
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(frames[i].x, 84 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(frames[i].y, 184 + 5.0 * double(i));
        EXPECT_DOUBLE_EQ(frames[i].width, 32);
        EXPECT_DOUBLE_EQ(frames[i].height, 32);
    }
}

}  // namespace files_rules_test
}  // namespace nimbril
