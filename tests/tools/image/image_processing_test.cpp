// The image tool's decisions over a fake codec: which format and size, which name, what is
// skipped, what fails and what stays on disk.

#include "app/tools/image/image_processing.h"

#include <gtest/gtest.h>

#include "app/platform/images/fake_image_codec.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace image_processing_test {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ImageProcessingTest : public TempFolderTest {
protected:
    fs::path image(const std::string& name, ImageHeader header, std::size_t padding = 0) {
        return m_temp.write(name, FakeImageCodec::file(header, padding));
    }
    static ImageHeader header(const char* suffix, std::int64_t w, std::int64_t h) {
        ImageHeader made;
        made.suffix = suffix;
        made.width = w;
        made.height = h;
        return made;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string error(const Result<ImageOutcome, FileWorkError>& result) {
        return result.ok() ? std::string("(ok)") : fileErrorMessage(result.error(), std::nullopt, std::nullopt);
    }

    std::shared_ptr<FakeImageCodec> codec = std::make_shared<FakeImageCodec>();
    ImageProcessing processing{codec};
};

TEST(ImageResizeTarget, ShrinksOnlyAndRoundsHalvesAway) {
    struct Case {
        ImageResize resize;
        PixelSize upright;
        std::optional<PixelSize> target;
    };
    const Case cases[] = {
        {ImageResize::scale(0.5), {3, 1}, PixelSize{2, 1}},
        {ImageResize::longestSide(640), {500, 400}, std::nullopt},
        {ImageResize::longestSide(640), {1280, 960}, PixelSize{640, 480}},
        {ImageResize::longestSide(100), {400, 4000}, PixelSize{10, 100}},
        {ImageResize::scale(1), {10, 10}, std::nullopt},
        {ImageResize::scale(0), {10, 10}, std::nullopt},
        {ImageResize::scale(-0.5), {10, 10}, std::nullopt},
        {ImageResize::scale(0.01), {10, 10}, PixelSize{1, 1}},
        {ImageResize::original(), {10, 10}, std::nullopt},
        {ImageResize::scale(0.5), {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.resize.target(c.upright), c.target) << c.upright.width;
}

TEST(ImageFormatTable, NamesTypesAndExtensions) {
    EXPECT_EQ(ImageFormats::fromType("public.jpeg"), ImageFormat::jpeg);
    EXPECT_EQ(ImageFormats::fromType("com.compuserve.gif"), std::nullopt);
    EXPECT_EQ(ImageFormats::fromType("public.avif"), ImageFormat::avif);
    EXPECT_EQ(ImageFormats::fromRawValue("tiff"), ImageFormat::tiff);
    EXPECT_EQ(ImageFormats::fromRawValue("TIFF"), std::nullopt);
    EXPECT_EQ(ImageFormats::extension(ImageFormat::jpeg), "jpg");
    EXPECT_EQ(ImageFormats::displayName(ImageFormat::heic), "HEIC");
    EXPECT_TRUE(ImageFormats::isLossy(ImageFormat::avif));
    EXPECT_FALSE(ImageFormats::isLossy(ImageFormat::tiff));
}

TEST_F(ImageProcessingTest, ReadableTypesAreTheCodecsImageTypes) {
    codec->readable = {"jpg", "jpeg", "png", "txt", "gif", "cr2", "heic"};  // cr2: no type of the table
    const std::vector<std::string> expected = {"public.jpeg", "public.png", "com.compuserve.gif", "public.heic"};
    EXPECT_EQ(processing.readableTypes(), expected) << "text and unknown kinds are left out, doubles once";
    codec->writable = {"jpg", "png", "avif"};
    ImageProcessing fresh{codec};
    EXPECT_EQ(fresh.writableFormats(),
              (std::vector<ImageFormat>{ImageFormat::jpeg, ImageFormat::png, ImageFormat::avif}));
}

TEST_F(ImageProcessingTest, CameraTextsDropAMakeTheModelRepeats) {
    EXPECT_EQ(ImageProcessing::dedupedCamera({"Apple", "iPhone 15 Pro"}), "Apple iPhone 15 Pro");
    EXPECT_EQ(ImageProcessing::dedupedCamera({"NIKON CORPORATION", "NIKON D850"}), "NIKON CORPORATION NIKON D850");
    EXPECT_EQ(ImageProcessing::dedupedCamera({"Canon", "Canon EOS R5"}), "Canon EOS R5");
    EXPECT_EQ(ImageProcessing::dedupedCamera({"canon", "CANON EOS R5"}), "CANON EOS R5");
    EXPECT_EQ(ImageProcessing::dedupedCamera({"Leica"}), "Leica");
}

TEST_F(ImageProcessingTest, InfoTellsTheUprightFacts) {
    ImageHeader photo = header("jpg", 4032, 3024);
    photo.orientation = 6;
    photo.make = "  Apple\0"s;
    photo.model = "iPhone 15 Pro ";
    photo.hasLocation = true;
    photo.profileName = "Display P3";
    photo.dpi = 72;
    const fs::path file = image("photo.jpg", photo);
    const auto info = processing.info(file);
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->pixelSize, (PixelSize{3024, 4032})) << "orientation 6 turns it portrait";
    EXPECT_EQ(info->format, "JPEG");
    EXPECT_EQ(info->camera, "Apple iPhone 15 Pro");
    EXPECT_TRUE(info->hasLocation);
    EXPECT_EQ(info->colorProfile, "Display P3");
    EXPECT_EQ(info->bytes, static_cast<std::int64_t>(fs::file_size(file)));
    EXPECT_EQ(info->frameCount, 1);

    ImageHeader gif = header("gif", 10, 10);
    gif.imageCount = 12;
    const auto animated = processing.info(image("a.gif", gif));
    ASSERT_TRUE(animated.ok());
    EXPECT_EQ(animated->format, "GIF");
    EXPECT_EQ(animated->frameCount, 12);
    EXPECT_EQ(animated->camera, std::nullopt);

    const auto unknown = processing.info(image("thing.xyz", header("", 4, 4)));
    ASSERT_TRUE(unknown.ok());
    EXPECT_EQ(unknown->format, "XYZ") << "the name's extension when the codec cannot tell";
}

TEST_F(ImageProcessingTest, MissingAndUnreadableFilesSaySo) {
    const auto missing = processing.info(folder / "gone.png");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(fileErrorMessage(missing.error(), std::nullopt, std::nullopt), "“gone.png” was moved or deleted.");
    const fs::path text = m_temp.write("notes.png", "hello");
    EXPECT_EQ(error(processing.process(text, ImageJob{ImageFormat::jpeg})),
              "“notes.png” isn’t an image Nimbril can read.");
    EXPECT_EQ(error(processing.process(image("empty.png", header("png", 0, 10)), ImageJob{ImageFormat::jpeg})),
              "“empty.png” isn’t an image Nimbril can read.");
}

TEST_F(ImageProcessingTest, AnOrientedPhotoIsWrittenUpright) {
    ImageHeader photo = header("jpg", 400, 300);
    photo.orientation = 6;
    const fs::path source = image("photo.jpg", photo);
    const auto outcome = processing.process(source, ImageJob{ImageFormat::png});
    ASSERT_TRUE(outcome.ok()) << error(outcome);
    ASSERT_EQ(outcome->output, folder / "photo (converted).png");
    EXPECT_EQ(outcome->pixelSize, (PixelSize{300, 400}));
    const auto written = FakeImageCodec::read(*outcome->output);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->header.orientation, 1);
    EXPECT_EQ(written->header.width, 300);
    EXPECT_EQ(written->header.height, 400);
    EXPECT_EQ(codec->decodedSides(), std::vector<std::int64_t>{400});
}

TEST_F(ImageProcessingTest, TransparencyIsFlattenedOnlyForJPEG) {
    ImageHeader clear = header("png", 3, 1);
    clear.hasAlpha = true;
    const fs::path source = image("clear.png", clear);
    struct Case {
        ImageJob job;
        const char* output;
        bool flattened;
    };
    const Case cases[] = {
        {{ImageFormat::jpeg}, "clear (converted).jpg", true},
        {{ImageFormat::heic}, "clear (converted).heic", false},
        {{std::nullopt, ImageResize::scale(0.5)}, "clear (resized).png", false},
    };
    for (const Case& c : cases) {
        const auto outcome = processing.process(source, c.job);
        ASSERT_TRUE(outcome.ok()) << error(outcome);
        EXPECT_EQ(outcome->output, folder / c.output);
        const auto written = FakeImageCodec::read(folder / c.output);
        ASSERT_TRUE(written) << c.output;
        EXPECT_EQ(written->flattened, c.flattened) << c.output;
        EXPECT_EQ(written->header.hasAlpha, !c.flattened) << c.output;
    }
}

TEST_F(ImageProcessingTest, NothingToDoIsASkipOrASentence) {
    const fs::path png = image("a.png", header("png", 20, 10));
    const ImageJob qualityOnly{std::nullopt, ImageResize::original(), 0.8};
    EXPECT_EQ(error(processing.process(png, qualityOnly)),
              "Nothing to change in “a.png”. Pick another format or size.");

    const auto same = processing.process(png, ImageJob{ImageFormat::png});
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same->output, std::nullopt);
    ASSERT_TRUE(same->skip);
    EXPECT_EQ(same->skip->headline, "Already a PNG");
    EXPECT_EQ(same->after, same->before);
    EXPECT_EQ(names(), std::vector<std::string>{"a.png"}) << "nothing written";
    EXPECT_EQ(codec->decodedSides().size(), 0u);

    const fs::path jpeg = image("b.jpg", header("jpg", 20, 10));
    const auto compressed = processing.process(jpeg, qualityOnly);
    ASSERT_TRUE(compressed.ok()) << error(compressed);
    EXPECT_EQ(compressed->output, folder / "b (compressed).jpg");
    EXPECT_EQ(FakeImageCodec::read(folder / "b (compressed).jpg")->quality, 0.8);
}

TEST_F(ImageProcessingTest, SeveralImagesInOneFileAreLeftAlone) {
    ImageHeader gif = header("gif", 10, 10);
    gif.imageCount = 3;
    const fs::path file = image("x.gif", gif);
    EXPECT_EQ(error(processing.process(file, ImageJob{ImageFormat::jpeg})),
              "“x.gif” holds 3 images (frames, pages or sizes), and this would keep only the first, so it was left as "
              "it is.");
    ImageHeader tiff = header("tiff", 10, 10);
    tiff.imageCount = 2;
    EXPECT_EQ(error(processing.process(image("scan.tiff", tiff), ImageJob{ImageFormat::png})),
              "“scan.tiff” holds 2 images (frames, pages or sizes), and this would keep only the first, so it was "
              "left as it is.");
    EXPECT_EQ(names(), (std::vector<std::string>{"scan.tiff", "x.gif"}));
}

TEST_F(ImageProcessingTest, NamesSayWhatWasDone) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 500, 400));
    struct Case {
        ImageJob job;
        const char* output;
    };
    const Case cases[] = {
        {{std::nullopt, ImageResize::longestSide(640), 0.8}, "photo (resized).jpg"},
        {{std::nullopt, ImageResize::scale(0.5)}, "photo (resized 2).jpg"},
        {{std::nullopt, ImageResize::original(), 0.5}, "photo (compressed).jpg"},
        {{std::nullopt, ImageResize::original(), std::nullopt, true}, "photo (no metadata).jpg"},
        {{ImageFormat::tiff}, "photo (converted).tiff"},
        {{ImageFormat::png}, "photo (converted).png"},
        {{ImageFormat::png}, "photo (converted 2).png"},
    };
    for (const Case& c : cases) {
        const auto outcome = processing.process(jpeg, c.job);
        ASSERT_TRUE(outcome.ok()) << error(outcome);
        EXPECT_EQ(outcome->output, folder / c.output);
    }
    EXPECT_EQ(FakeImageCodec::read(folder / "photo (resized).jpg")->header.width, 500) << "never enlarged";
    EXPECT_TRUE(FakeImageCodec::read(folder / "photo (converted).tiff")->lzw);
    EXPECT_EQ(FakeImageCodec::read(folder / "photo (converted).tiff")->quality, std::nullopt);
    EXPECT_EQ(readText(jpeg), FakeImageCodec::file(header("jpg", 500, 400))) << "the source is never touched";
}

TEST_F(ImageProcessingTest, StrippingCopiesAJPEGAndReencodesOthers) {
    ImageHeader photo = header("jpg", 40, 30);
    photo.orientation = 6;
    photo.make = "Canon";
    photo.hasLocation = true;
    const ImageJob strip{std::nullopt, ImageResize::original(), std::nullopt, true};
    const auto copied = processing.process(image("photo.jpg", photo), strip);
    ASSERT_TRUE(copied.ok()) << error(copied);
    const auto written = FakeImageCodec::read(*copied->output);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->copied) << "no re-encoding";
    EXPECT_EQ(written->header.orientation, 6) << "the orientation stays as its tag";
    EXPECT_FALSE(written->header.hasLocation);
    EXPECT_EQ(codec->encodings(), 0);

    ImageHeader heic = header("heic", 40, 30);
    heic.make = "Apple";
    heic.hasLocation = true;
    const auto reencoded = processing.process(image("shot.heic", heic), strip);
    ASSERT_TRUE(reencoded.ok()) << error(reencoded);
    EXPECT_EQ(reencoded->output, folder / "shot (no metadata).heic");
    const auto heicWritten = FakeImageCodec::read(*reencoded->output);
    EXPECT_FALSE(heicWritten->copied);
    EXPECT_FALSE(heicWritten->keptMetadata);
    EXPECT_FALSE(heicWritten->header.hasLocation);
    EXPECT_EQ(heicWritten->quality, 0.85);

    const auto kept = processing.process(image("kept.heic", heic), ImageJob{ImageFormat::jpeg});
    ASSERT_TRUE(kept.ok());
    EXPECT_TRUE(FakeImageCodec::read(*kept->output)->header.hasLocation) << "without strip the details stay";
}

TEST_F(ImageProcessingTest, OnlyIfSmallerKeepsNothingThatIsNot) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 10, 10), 10);
    codec->encodedSize = [](const ImageEncoding&, std::int64_t) { return std::size_t{5000}; };
    const ImageJob compress{std::nullopt, ImageResize::original(), 0.7, false, true};
    const auto larger = processing.process(jpeg, compress);
    ASSERT_TRUE(larger.ok()) << error(larger);
    EXPECT_EQ(larger->output, std::nullopt);
    ASSERT_TRUE(larger->skip);
    EXPECT_EQ(larger->skip->headline, "Already as small as it gets");
    EXPECT_EQ(larger->skip->sentence, "“photo.jpg” is already as small as it gets, so nothing new was saved.");
    EXPECT_EQ(names(), std::vector<std::string>{"photo.jpg"});

    const fs::path big = image("big.jpg", header("jpg", 10, 10), 20000);
    const auto smaller = processing.process(big, compress);
    ASSERT_TRUE(smaller.ok());
    EXPECT_EQ(smaller->output, folder / "big (compressed).jpg");
    EXPECT_LT(smaller->after, smaller->before);
}

TEST_F(ImageProcessingTest, AReadableTypeThatCannotBeWrittenBecomesPNG) {
    codec->writable = {"jpg", "png"};
    ImageProcessing limited{codec};
    const auto outcome = limited.process(image("scan.bmp", header("bmp", 60, 40)), ImageJob{});
    ASSERT_TRUE(outcome.ok()) << error(outcome);
    EXPECT_EQ(outcome->output, folder / "scan (converted).png");
}

TEST_F(ImageProcessingTest, FailuresLeaveNoOutputBehind) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 10, 10));
    codec->failEncoding = true;
    EXPECT_EQ(error(processing.process(jpeg, ImageJob{ImageFormat::png})), "Couldn’t export “photo (converted).png”.");
    codec->failEncoding = false;
    codec->failDecoding = true;
    EXPECT_EQ(error(processing.process(jpeg, ImageJob{ImageFormat::png})),
              "“photo.jpg” isn’t an image Nimbril can read.");
    EXPECT_EQ(names(), std::vector<std::string>{"photo.jpg"});
}

// A picture that turns out damaged as it is read is never a result: every job that reads or
// copies it says so and leaves nothing behind, and the estimate leaves it out.
TEST_F(ImageProcessingTest, ADamagedPictureIsNeverAResult) {
    const fs::path jpeg = image("cut.jpg", header("jpg", 40, 30));
    codec->damaged = true;
    const struct {
        const char* name;
        ImageJob job;
    } cases[] = {
        {"converted", ImageJob{ImageFormat::png}},
        {"resized", ImageJob{std::nullopt, ImageResize::scale(0.5)}},
        {"compressed", ImageJob{std::nullopt, ImageResize::original(), 0.7, false, true}},
        {"copied without metadata", ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(error(processing.process(jpeg, c.job)),
                  "“cut.jpg” is damaged or incomplete, so nothing was made from it.")
            << c.name;
        EXPECT_EQ(names(), std::vector<std::string>{"cut.jpg"}) << c.name;
    }
    const auto estimate = processing.estimatedSize(jpeg, ImageJob{ImageFormat::png});
    ASSERT_FALSE(estimate.ok());
    EXPECT_EQ(fileErrorMessage(estimate.error(), std::nullopt, std::nullopt),
              "“cut.jpg” is damaged or incomplete, so nothing was made from it.");
}

TEST_F(ImageProcessingTest, ACancelledJobLeavesNoOutputBehind) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 10, 10));
    ToolCancelToken cancel;
    codec->whileEncoding = [&cancel] { cancel.cancel(); };
    const auto outcome = processing.process(jpeg, ImageJob{ImageFormat::png}, cancel);
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(isCancellation(outcome.error()));
    EXPECT_EQ(names(), std::vector<std::string>{"photo.jpg"});
}

TEST_F(ImageProcessingTest, ALinkAtTheNameIsPassedOverNotFollowed) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 10, 10));
    fs::create_symlink(folder / "elsewhere", folder / "photo (converted).png");
    const auto outcome = processing.process(jpeg, ImageJob{ImageFormat::png});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->output, folder / "photo (converted 2).png");
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

TEST_F(ImageProcessingTest, EstimatesScaleASmallSampleByThePixelCount) {
    const fs::path jpeg = image("photo.jpg", header("jpg", 4000, 3000), 100);
    codec->encodedSize = [](const ImageEncoding&, std::int64_t pixels) {
        return static_cast<std::size_t>(pixels / 10);
    };
    const auto estimate = processing.estimatedSize(jpeg, ImageJob{ImageFormat::png});
    ASSERT_TRUE(estimate.ok());
    EXPECT_EQ(codec->decodedSides(), std::vector<std::int64_t>{768});
    EXPECT_NEAR(double(*estimate), 4000.0 * 3000.0 / 10.0, 4000.0 * 3000.0 / 10.0 * 0.01);
    const auto unchanged = processing.estimatedSize(jpeg, ImageJob{ImageFormat::jpeg});
    ASSERT_TRUE(unchanged.ok());
    EXPECT_EQ(*unchanged, static_cast<std::int64_t>(fs::file_size(jpeg))) << "same type, same size, no quality";
    codec->failEncoding = true;
    EXPECT_EQ(*processing.estimatedSize(jpeg, ImageJob{ImageFormat::png}), 0);
}

}  // namespace image_processing_test
}  // namespace nimbril::testing
