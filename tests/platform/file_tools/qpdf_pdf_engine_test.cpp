// The qpdf and poppler PDF engine over PDFs made in the test, on its own and under the PDF tool's
// processing with the libvips image codec.

#include "app/platform/pdf/qpdf_pdf_engine.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/platform/images/vips_image_codec.h"
#include "app/tools/pdf/pdf_processing.h"
#include "tests/platform/file_tools/pdf_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/warning_pictures.h"

namespace nimbril::testing {
namespace qpdf_pdf_engine_test {

namespace fs = std::filesystem;

class QpdfEngineTest : public TempFolderTest {
protected:
    std::shared_ptr<PdfDocument> opened(const fs::path& file) {
        auto document = engine.open(file);
        EXPECT_TRUE(document.ok()) << file;
        return document.ok() ? *document : nullptr;
    }
    // A solid image of this size written by the codec, as a person's photo would be.
    fs::path solidImage(const std::string& name, std::int64_t w, std::int64_t h, const char* suffix) {
        std::string rgb;
        rgb.reserve(static_cast<std::size_t>(w * h * 3));
        for (std::int64_t i = 0; i < w * h; ++i) rgb += "\xdc\x14\x14";
        const auto image = codec.fromPixels(w, h, rgb);
        EXPECT_TRUE(image);
        ImageEncoding encoding;
        encoding.suffix = suffix;
        const auto bytes = codec.encode(*image, encoding, [] { return false; });
        EXPECT_TRUE(bytes.ok());
        return m_temp.write(name, bytes.ok() ? *bytes : std::string());
    }
    static std::uint8_t red(const RenderedPage& page, std::int64_t x, std::int64_t y) {
        return static_cast<std::uint8_t>(page.rgb[static_cast<std::size_t>((y * page.width + x) * 3)]);
    }

    QpdfPdfEngine engine;
    VipsImageCodec codec;
    PdfProcessing processing{engine, codec};
};

TEST_F(QpdfEngineTest, OpensPagesWithTheirBoxesAndRotations) {
    const fs::path file = m_temp / "a.pdf";
    writeFixturePdf(file, {{612, 792, 0, 0}, {500, 300, 90, 0}, {200, 100, -270, 0}});
    const auto document = opened(file);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 3);
    EXPECT_EQ(document->page(0), (PdfPageFacts{612, 792, 0}));
    EXPECT_EQ(document->page(1), (PdfPageFacts{500, 300, 90}));
    EXPECT_EQ(document->page(2), (PdfPageFacts{200, 100, -270}));
    EXPECT_FALSE(document->page(3));
}

TEST_F(QpdfEngineTest, TellsLockedAndUnreadableFilesApart) {
    const fs::path plain = m_temp / "plain.pdf";
    writeNumberedPdf(plain, 2);
    writeEncryptedCopy(plain, m_temp / "locked.pdf");
    EXPECT_EQ(engine.open(m_temp / "locked.pdf").error(), PdfEngine::OpenFailure::locked);
    EXPECT_EQ(engine.open(m_temp.write("junk.pdf", "%PDF-1.4 nothing else")).error(),
              PdfEngine::OpenFailure::unreadable);
    EXPECT_EQ(engine.open(m_temp.write("empty.pdf", "")).error(), PdfEngine::OpenFailure::unreadable);
    EXPECT_EQ(std::get<FileToolError>(processing.open(m_temp / "locked.pdf").error()),
              FileToolError::locked(m_temp / "locked.pdf"));
}

TEST_F(QpdfEngineTest, AssemblesPagesOfSeveralDocumentsInOrder) {
    writeNumberedPdf(m_temp / "a.pdf", 3);
    writeNumberedPdf(m_temp / "b.pdf", 2);
    const auto a = opened(m_temp / "a.pdf");
    const auto b = opened(m_temp / "b.pdf");
    auto assembly = engine.assemble();
    EXPECT_TRUE(assembly->addPage(*b, 1));
    EXPECT_TRUE(assembly->addPage(*a, 0));
    EXPECT_TRUE(assembly->addPage(*a, 2));
    EXPECT_FALSE(assembly->addPage(*a, 3));
    EXPECT_EQ(assembly->pageCount(), 3);
    const fs::path out = m_temp.write("out.pdf", "");
    ASSERT_TRUE(assembly->write(out).ok());
    const auto written = opened(out);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->pageCount(), 3);
    EXPECT_EQ(written->page(0)->width, 601);
    EXPECT_EQ(written->page(1)->width, 600);
    EXPECT_EQ(written->page(2)->width, 602);
}

TEST_F(QpdfEngineTest, DrawsOnWhiteWithTheRotationKept) {
    writeFixturePdf(m_temp / "a.pdf", {{200, 100, 0, 0}, {200, 100, 90, 0}});
    const auto document = opened(m_temp / "a.pdf");
    const auto upright = engine.render(*document, 0, 400, 200);
    ASSERT_TRUE(upright);
    ASSERT_EQ(upright->rgb.size(), 400u * 200 * 3);
    EXPECT_LT(red(*upright, 50, 100), 30) << "the left half is painted";
    EXPECT_GT(red(*upright, 350, 100), 225) << "the rest is white";
    // A quarter turn clockwise puts the painted half on top.
    const auto turned = engine.render(*document, 1, 200, 400);
    ASSERT_TRUE(turned);
    EXPECT_LT(red(*turned, 100, 50), 30);
    EXPECT_GT(red(*turned, 100, 350), 225);
    EXPECT_FALSE(engine.render(*document, 2, 10, 10));
}

TEST_F(QpdfEngineTest, ACompressedCopyIsSmallerAndStillOpens) {
    writeFixturePdf(m_temp / "big.pdf", {{612, 792, 0, 40000}, {612, 792, 0, 40000}});
    const auto document = opened(m_temp / "big.pdf");
    const fs::path out = m_temp.write("small.pdf", "");
    ASSERT_TRUE(engine.writeCompressed(*document, m_temp / "big.pdf", out).ok());
    EXPECT_LT(fs::file_size(out), fs::file_size(m_temp / "big.pdf") / 4);
    EXPECT_EQ(opened(out)->pageCount(), 2);
}

TEST_F(QpdfEngineTest, MergesAPdfAndAnImageIntoFourPages) {
    writeNumberedPdf(m_temp / "a.pdf", 3);
    const fs::path photo = solidImage("photo.png", 400, 300, "png");
    const fs::path output = m_temp / "a (combined).pdf";
    const auto pages = processing.merge({m_temp / "a.pdf", photo}, output, {});
    ASSERT_TRUE(pages.ok()) << fileErrorMessage(pages.error(), std::nullopt, std::nullopt);
    EXPECT_EQ(*pages, 4);
    const auto merged = opened(output);
    ASSERT_EQ(merged->pageCount(), 4);
    EXPECT_EQ(merged->page(0)->width, 600);
    EXPECT_EQ(merged->page(3), (PdfPageFacts{400, 300, 0}));
    const auto drawn = engine.render(*merged, 3, 400, 300);
    ASSERT_TRUE(drawn);
    EXPECT_GT(red(*drawn, 200, 150), 180) << "the photo's red fills the page";
    EXPECT_LT(static_cast<std::uint8_t>(drawn->rgb[(150 * 400 + 200) * 3 + 1]), 80);
}

// A JPEG with a stray byte before a table and a PNG with a text chunk of a wrong checksum: their
// loaders warn, yet every pixel is there, so each becomes the page its clean picture becomes.
TEST_F(QpdfEngineTest, AWholePictureItsLoaderWarnsAboutMakesThePageItsCleanOneMakes) {
    for (const char* kind : {"jpg", "png"}) {
        SCOPED_TRACE(kind);
        const fs::path clean = solidImage(std::string("clean.") + kind, 120, 90, kind);
        const std::string bytes = readText(clean);
        const fs::path warns =
            m_temp.write(std::string("warns.") + kind,
                         kind == std::string("jpg") ? withStrayByteBeforeTable(bytes) : withBadTextChecksum(bytes));
        std::optional<RenderedPage> drawn[2];
        for (int i = 0; i < 2; ++i) {
            const fs::path output = m_temp / (std::to_string(i) + std::string(kind) + ".pdf");
            const auto pages = processing.merge({i ? warns : clean}, output, {});
            ASSERT_TRUE(pages.ok()) << fileErrorMessage(pages.error(), std::nullopt, std::nullopt);
            EXPECT_EQ(*pages, 1);
            const auto made = opened(output);
            ASSERT_NE(made, nullptr);
            drawn[i] = engine.render(*made, 0, 120, 90);
            ASSERT_TRUE(drawn[i]);
        }
        EXPECT_EQ(drawn[1]->rgb, drawn[0]->rgb);
        EXPECT_GT(red(*drawn[1], 60, 45), 180) << "the picture's red fills the page";
    }
}

TEST_F(QpdfEngineTest, SplitsAndSavesPagesAsImages) {
    writeFixturePdf(m_temp / "report.pdf", {{300, 200, 0, 0}, {300, 200, 90, 0}, {300, 200, 0, 0}});
    const auto split = processing.split(m_temp / "report.pdf", {});
    ASSERT_TRUE(split.ok());
    ASSERT_EQ(split->pages.size(), 3u);
    EXPECT_EQ(opened(split->pages[1])->page(0), (PdfPageFacts{300, 200, 90}));

    const auto images = processing.images(m_temp / "report.pdf", ImageFormat::png, 2, {});
    ASSERT_TRUE(images.ok());
    EXPECT_EQ(images->count, 3);
    const auto first = codec.header(images->output / "report (page 1).png");
    const auto second = codec.header(images->output / "report (page 2).png");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width, 600);
    EXPECT_EQ(first->height, 400);
    EXPECT_EQ(second->width, 400);
    EXPECT_EQ(second->height, 600);
}

}  // namespace qpdf_pdf_engine_test
}  // namespace nimbril::testing
