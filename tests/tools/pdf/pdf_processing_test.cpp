// The PDF work over a fake engine and a fake image codec: names, claims, clean-up, sizes and errors.

#include "app/tools/pdf/pdf_processing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/platform/images/fake_image_codec.h"
#include "app/platform/pdf/fake_pdf_engine.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace pdf_processing_test {

namespace fs = std::filesystem;

class PdfProcessingTest : public TempFolderTest {
protected:
    fs::path pdf(const std::string& name, std::int64_t pages) {
        return m_temp.write(name, FakePdfEngine::pages(pages));
    }
    fs::path image(const std::string& name, std::int64_t w, std::int64_t h) {
        ImageHeader header;
        header.suffix = "png";
        header.width = w;
        header.height = h;
        return m_temp.write(name, FakeImageCodec::file(header));
    }
    std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string message(const FileWorkError& error) { return fileErrorMessage(error, std::nullopt, std::nullopt); }

    FakePdfEngine engine;
    FakeImageCodec codec;
    PdfProcessing processing{engine, codec};
};

TEST_F(PdfProcessingTest, OpeningTellsMissingUnreadableAndLockedApart) {
    const fs::path locked = m_temp.write("locked.pdf", FakePdfEngine::file({{}}, true));
    const fs::path junk = m_temp.write("junk.pdf", "not a pdf");
    EXPECT_EQ(std::get<FileToolError>(processing.open(m_temp / "gone.pdf").error()),
              FileToolError::missing(m_temp / "gone.pdf"));
    EXPECT_EQ(std::get<FileToolError>(processing.open(junk).error()),
              FileToolError::unreadable(junk, FileNoun::Kind::pdf));
    EXPECT_EQ(std::get<FileToolError>(processing.open(locked).error()), FileToolError::locked(locked));
    EXPECT_EQ((*processing.open(pdf("ok.pdf", 3)))->pageCount(), 3);
}

TEST_F(PdfProcessingTest, IsPdfLooksAtTheNameOnly) {
    EXPECT_TRUE(PdfProcessing::isPDF("/x/report.PDF"));
    EXPECT_TRUE(PdfProcessing::isPDF("/nowhere/missing.pdf"));
    EXPECT_FALSE(PdfProcessing::isPDF(image("photo.png", 10, 10)));
    EXPECT_FALSE(PdfProcessing::isPDF("/x/pdf"));
}

TEST_F(PdfProcessingTest, SplittingOnePageRefusesAndMakesNoFolder) {
    const fs::path memo = pdf("memo.pdf", 1);
    const auto split = processing.split(memo, {});
    ASSERT_FALSE(split.ok());
    EXPECT_EQ(message(split.error()), "\u201cmemo.pdf\u201d has only one page.");
    EXPECT_FALSE(fs::exists(m_temp / "memo (pages)"));
}

TEST_F(PdfProcessingTest, SplittingNinePagesWritesAFolderAndReportsEveryFourthPage) {
    const fs::path report = pdf("report.pdf", 9);
    std::vector<double> reported;
    const auto split = processing.split(report, [&reported](double share) { reported.push_back(share); });
    ASSERT_TRUE(split.ok()) << message(split.error());
    EXPECT_EQ(split->folder, m_temp / "report (pages)");
    ASSERT_EQ(split->pages.size(), 9u);
    EXPECT_EQ(split->pages.front(), m_temp / "report (pages)" / "report (page 1).pdf");
    EXPECT_EQ(split->pages.back(), m_temp / "report (pages)" / "report (page 9).pdf");
    EXPECT_EQ(reported, (std::vector<double>{1.0 / 9, 5.0 / 9, 9.0 / 9}));
    const auto fifth = FakePdfEngine::read(split->pages[4]);
    ASSERT_TRUE(fifth);
    ASSERT_EQ(fifth->size(), 1u);
    EXPECT_EQ(fifth->front().label, "p5");
    // A second split goes into a new folder.
    EXPECT_EQ(processing.split(report, {})->folder, m_temp / "report (pages 2)");
}

TEST_F(PdfProcessingTest, AStoppedOrFailedSplitLeavesNoFolder) {
    const fs::path report = pdf("report.pdf", 6);
    ToolCancelToken cancel;
    int pages = 0;
    engine.whileWorking = [&] {
        if (++pages == 3) cancel.cancel();
    };
    const auto stopped = processing.split(report, {}, cancel);
    ASSERT_FALSE(stopped.ok());
    EXPECT_TRUE(isCancellation(stopped.error()));
    EXPECT_FALSE(fs::exists(m_temp / "report (pages)"));

    engine.whileWorking = nullptr;
    engine.failWriting = true;
    const auto failed = processing.split(report, {});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(std::get<FileToolError>(failed.error()).kind, FileToolError::Kind::exportFailed);
    EXPECT_EQ(names(m_temp.path()), std::vector<std::string>{"report.pdf"});
}

TEST_F(PdfProcessingTest, ExtractNamesThePagesItCopied) {
    const fs::path report = pdf("report.pdf", 6);
    const auto one = processing.extract(report, {3});
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(*one, m_temp / "report (page 4).pdf");
    const auto three = processing.extract(report, {0, 1, 4});
    ASSERT_TRUE(three.ok());
    EXPECT_EQ(*three, m_temp / "report (pages 1\u20132, 5).pdf");
    const auto pages = FakePdfEngine::read(*three);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 3u);
    EXPECT_EQ((*pages)[2].label, "p5");
    EXPECT_EQ(*processing.extract(report, {3}), m_temp / "report (page 4 2).pdf");

    const auto none = processing.extract(report, {20});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(message(none.error()), "Those pages aren\u2019t in \u201creport.pdf\u201d.");
}

struct RenderCase {
    PdfPageFacts page;
    double scale;
    std::optional<PixelSize> pixels;
};

class PdfRenderSizes : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PdfRenderSizes, KeepWithinSixThousandPixelsAndTurnWithThePage) {
    EXPECT_EQ(PdfProcessing::renderSize(GetParam().page, GetParam().scale), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    PdfProcessing, PdfRenderSizes,
    ::testing::Values(
        RenderCase{{10000, 500, 0}, 2, PixelSize{6000, 300}}, RenderCase{{10000, 500, 90}, 2, PixelSize{300, 6000}},
        RenderCase{{612, 792, 0}, 2, PixelSize{1224, 1584}}, RenderCase{{612, 792, -90}, 2, PixelSize{1584, 1224}},
        RenderCase{{612, 792, 180}, 1, PixelSize{612, 792}}, RenderCase{{612, 792, 45}, 1, PixelSize{612, 792}},
        RenderCase{{612, 792, std::numeric_limits<std::int64_t>::min()}, 1, PixelSize{612, 792}},
        RenderCase{{1e300, 1e300, 0}, 1, PixelSize{6000, 6000}}, RenderCase{{0.2, 0.2, 0}, 2, std::nullopt},
        RenderCase{{612, 792, 0}, std::nan(""), std::nullopt}));

TEST(PdfPageSizes, AnImageBecomesAtMostAnA4Side) {
    EXPECT_EQ(PdfProcessing::pageSize({4000, 3000}), (PdfProcessing::PageSize{842, 632}));
    EXPECT_EQ(PdfProcessing::pageSize({600, 400}), (PdfProcessing::PageSize{600, 400}));
    EXPECT_EQ(PdfProcessing::pageSize({3000, 4000}), (PdfProcessing::PageSize{632, 842}));
}

TEST_F(PdfProcessingTest, OnePageSavedAsAnImageGoesBesideThePdf) {
    const fs::path memo = pdf("memo.pdf", 1);
    const auto first = processing.images(memo, ImageFormat::png, 2, {});
    ASSERT_TRUE(first.ok()) << message(first.error());
    EXPECT_EQ(first->output, m_temp / "memo (page 1).png");
    EXPECT_EQ(first->count, 1);
    const auto written = FakeImageCodec::read(first->output);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->header.width, 1224);
    EXPECT_EQ(written->header.height, 1584);
    EXPECT_EQ(processing.images(memo, ImageFormat::png, 2, {})->output, m_temp / "memo (page 1 2).png");
}

TEST_F(PdfProcessingTest, PagesSavedAsImagesGoIntoAFolderWithLossyQuality) {
    const fs::path report = pdf("report.pdf", 3);
    std::vector<double> reported;
    const auto images =
        processing.images(report, ImageFormat::jpeg, 2, [&](double share) { reported.push_back(share); });
    ASSERT_TRUE(images.ok());
    EXPECT_EQ(images->output, m_temp / "report (images)");
    EXPECT_EQ(images->count, 3);
    EXPECT_EQ(names(images->output),
              (std::vector<std::string>{"report (page 1).jpg", "report (page 2).jpg", "report (page 3).jpg"}));
    EXPECT_EQ(FakeImageCodec::read(m_temp / "report (images)" / "report (page 2).jpg")->quality, 0.9);
    EXPECT_EQ(reported, (std::vector<double>{1.0 / 3, 2.0 / 3, 1.0}));

    codec.failEncoding = true;
    const auto failed = processing.images(report, ImageFormat::jpeg, 2, {});
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(fs::exists(m_temp / "report (images 2)"));
}

TEST_F(PdfProcessingTest, MergingKeepsTheOrderAndMakesImagesPages) {
    const fs::path three = pdf("a.pdf", 3);
    const fs::path photo = image("photo.png", 4000, 3000);
    const fs::path output = m_temp / "a (combined).pdf";
    std::vector<double> reported;
    const auto pages = processing.merge({three, photo}, output, [&](double share) { reported.push_back(share); });
    ASSERT_TRUE(pages.ok()) << message(pages.error());
    EXPECT_EQ(*pages, 4);
    const auto merged = FakePdfEngine::read(output);
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->size(), 4u);
    EXPECT_EQ((*merged)[0].label, "p1");
    EXPECT_EQ((*merged)[2].label, "p3");
    EXPECT_EQ((*merged)[3].label, "image:fakeimage");
    EXPECT_EQ((*merged)[3].width, 842);
    EXPECT_EQ((*merged)[3].height, 632);
    EXPECT_EQ(reported, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(codec.decodedSides(), std::vector<std::int64_t>{8192});
}

TEST_F(PdfProcessingTest, AnUnreadableImageStopsTheMergeBeforeAnythingIsWritten) {
    const fs::path three = pdf("a.pdf", 3);
    const fs::path broken = m_temp.write("broken.png", "not an image");
    const fs::path output = m_temp / "a (combined).pdf";
    const auto pages = processing.merge({three, broken}, output, {});
    ASSERT_FALSE(pages.ok());
    EXPECT_EQ(std::get<FileToolError>(pages.error()), FileToolError::unreadable(broken, FileNoun::Kind::image));
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(PdfProcessingTest, ACopyThatIsNotSmallerIsNotKept) {
    const fs::path report = m_temp.write("report.pdf", FakePdfEngine::pages(4) + std::string(1000, ' '));
    engine.compressedShare = 1.5;
    const auto bigger = processing.compress(report, m_temp / "report (compressed).pdf");
    ASSERT_TRUE(bigger.ok());
    EXPECT_FALSE(*bigger);
    EXPECT_FALSE(fs::exists(m_temp / "report (compressed).pdf"));

    engine.compressedShare = 0.5;
    const auto smaller = processing.compress(report, m_temp / "report (compressed).pdf");
    ASSERT_TRUE(smaller.ok());
    ASSERT_TRUE(*smaller);
    EXPECT_EQ(**smaller, fs::file_size(m_temp / "report (compressed).pdf"));
    EXPECT_LT(**smaller, static_cast<std::int64_t>(fs::file_size(report)));
}

TEST_F(PdfProcessingTest, AnOutputNameThatIsTakenIsNeitherWrittenNorRemoved) {
    const fs::path report = pdf("report.pdf", 2);
    const fs::path taken = m_temp.write("report (compressed).pdf", "someone else's");
    const auto compressed = processing.compress(report, taken);
    ASSERT_FALSE(compressed.ok());
    EXPECT_TRUE(std::holds_alternative<SystemError>(compressed.error()));
    EXPECT_EQ(readText(taken), "someone else's");
}

}  // namespace pdf_processing_test
}  // namespace nimbril::testing
