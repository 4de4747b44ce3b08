// The libvips backend over files made in the test, alone and under the image processing: what it
// reads, what it writes upright, and that stripping really strips.

#include "app/platform/images/vips_image_codec.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <gtest/gtest.h>

#include "app/platform/images/vips_warnings.h"
#include "app/tools/image/image_processing.h"
#include "tests/platform/images/image_fixtures.h"
#include "tests/support/claimed_size_png.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/warning_pictures.h"

namespace nimbril::testing {
namespace vips_image_codec_test {

namespace fs = std::filesystem;

class VipsImageCodecTest : public TempFolderTest {
protected:
    static bool holds(const std::vector<std::string>& keys, std::string_view part) {
        return std::any_of(keys.begin(), keys.end(),
                           [part](const std::string& key) { return key.find(part) != std::string::npos; });
    }
    static std::string error(const Result<ImageOutcome, FileWorkError>& result) {
        return result.ok() ? std::string("(ok)") : fileErrorMessage(result.error(), std::nullopt, std::nullopt);
    }

    std::shared_ptr<VipsImageCodec> codec = std::make_shared<VipsImageCodec>();
    ImageProcessing processing{codec};
};

TEST_F(VipsImageCodecTest, ListsWhatItReadsAndWrites) {
    const std::vector<std::string> readable = codec->readableSuffixes();
    for (const char* suffix : {"jpg", "png", "gif", "tif", "webp", "heic", "avif"})
        EXPECT_NE(std::find(readable.begin(), readable.end(), suffix), readable.end()) << suffix;
    for (const char* suffix : {"jpg", "png", "heic", "tiff", "avif", "gif", "webp"})
        EXPECT_TRUE(codec->canWrite(suffix)) << suffix;
    EXPECT_FALSE(codec->canWrite("nonsense"));
    EXPECT_EQ(processing.writableFormats().size(), 5u);
    const auto& types = processing.readableTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), "public.heic"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "com.compuserve.gif"), types.end());
}

TEST_F(VipsImageCodecTest, HeadersTellTheFixturesFacts) {
    writeTransparentPng(folder / "clear.png");
    writeTaggedJpeg(folder / "photo.jpg");
    writeTwoFrameGif(folder / "two.gif");
    writeJpegWithProfile(folder / "profiled.jpg");

    const auto png = codec->header(folder / "clear.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->suffix, "png");
    EXPECT_EQ(png->width, 3);
    EXPECT_EQ(png->height, 1);
    EXPECT_TRUE(png->hasAlpha);
    EXPECT_EQ(png->imageCount, 1);
    EXPECT_FALSE(png->hasLocation);

    const auto info = processing.info(folder / "photo.jpg");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info->format, "JPEG");
    EXPECT_EQ(info->pixelSize, (PixelSize{2, 4})) << "orientation 6 shows it portrait";
    EXPECT_EQ(info->camera, "Canon EOS R5");
    EXPECT_TRUE(info->hasLocation);
    EXPECT_FALSE(info->hasAlpha);

    const auto gif = processing.info(folder / "two.gif");
    ASSERT_TRUE(gif.ok());
    EXPECT_EQ(gif->format, "GIF");
    EXPECT_EQ(gif->frameCount, 2);
    EXPECT_EQ(gif->pixelSize, (PixelSize{4, 4}));

    const auto profiled = processing.info(folder / "profiled.jpg");
    ASSERT_TRUE(profiled.ok());
    EXPECT_EQ(profiled->colorProfile, "sRGB built-in");

    const fs::path bracketed = folder / "photo[0].jpg";
    fs::copy_file(folder / "photo.jpg", bracketed);
    EXPECT_TRUE(codec->header(bracketed)) << "brackets in a name are no load options";
    EXPECT_FALSE(codec->header(m_temp.write("text.png", "not an image")));
}

TEST_F(VipsImageCodecTest, AnOrientedPhotoConvertsUpright) {
    writeTaggedJpeg(folder / "photo.jpg");
    const auto outcome = processing.process(folder / "photo.jpg", ImageJob{ImageFormat::png});
    ASSERT_TRUE(outcome.ok()) << error(outcome);
    const auto written = codec->header(*outcome->output);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 2);
    EXPECT_EQ(written->height, 4);
    EXPECT_EQ(written->orientation.value_or(1), 1);
    EXPECT_EQ(outcome->pixelSize, (PixelSize{2, 4}));
}

TEST_F(VipsImageCodecTest, TransparencyTurnsWhiteInJPEGAndStaysElsewhere) {
    writeTransparentPng(folder / "clear.png");
    const auto jpeg = processing.process(folder / "clear.png", ImageJob{ImageFormat::jpeg});
    ASSERT_TRUE(jpeg.ok()) << error(jpeg);
    const std::vector<double> corner = pixelAt(*jpeg->output, 2, 0);
    ASSERT_EQ(corner.size(), 3u);
    for (double band : corner) EXPECT_GT(band, 240) << "the transparent pixel is white";
    for (ImageFormat format : {ImageFormat::heic, ImageFormat::tiff}) {
        const auto kept = processing.process(folder / "clear.png", ImageJob{format});
        ASSERT_TRUE(kept.ok()) << error(kept);
        EXPECT_TRUE(codec->header(*kept->output)->hasAlpha) << ImageFormats::rawValue(format);
    }
    const auto half = processing.process(folder / "clear.png", ImageJob{std::nullopt, ImageResize::scale(0.5)});
    ASSERT_TRUE(half.ok()) << error(half);
    EXPECT_EQ(half->output, folder / "clear (resized).png");
    const auto halved = codec->header(*half->output);
    EXPECT_EQ(halved->width, 2);
    EXPECT_EQ(halved->height, 1);
    EXPECT_TRUE(halved->hasAlpha);
}

// A picture the application drew goes out with its camera, its place and its profile; samples
// that do not fill it, or a place off the Earth, give no image.
TEST_F(VipsImageCodecTest, ADrawnPictureCarriesItsPhotoFacts) {
    struct Case {
        std::string what;
        DrawnPicture picture;
        bool made;
    };
    const std::string rgb(4 * 3 * 3, '\x80');
    const std::string rgba(4 * 3 * 4, '\x80');
    const Case cases[] = {
        {"plain", {4, 3, 3, rgb, {}, {}, {}, {}}, true},
        {"with alpha", {4, 3, 4, rgba, {}, {}, {}, {}}, true},
        {"two channels", {4, 3, 2, std::string(24, '\0'), {}, {}, {}, {}}, false},
        {"short samples", {4, 3, 3, rgb.substr(1), {}, {}, {}, {}}, false},
        {"no width", {0, 3, 3, {}, {}, {}, {}, {}}, false},
        {"north of the pole", {4, 3, 3, rgb, {}, {}, {}, std::pair{91.0, 0.0}}, false},
        {"a photo", {4, 3, 3, rgb, {}, "Apple", "iPhone 16 Pro", std::pair{37.8, -122.47}}, true},
    };
    for (const Case& c : cases) {
        const auto image = codec->fromPicture(c.picture);
        EXPECT_EQ(image != nullptr, c.made) << c.what;
        if (!image) continue;
        auto bytes = codec->encode(*image, {"heic", 0.9, false, true}, {});
        ASSERT_TRUE(bytes.ok()) << c.what;
        const auto file = folder / (c.what + ".heic");
        writeText(file, bytes.value());
        const auto header = codec->header(file);
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->width, 4);
        EXPECT_EQ(header->hasAlpha, c.picture.channels == 4) << c.what;
        EXPECT_EQ(header->make, c.picture.make) << c.what;
        EXPECT_EQ(header->model, c.picture.model) << c.what;
        EXPECT_EQ(header->hasLocation, c.picture.location.has_value()) << c.what;
    }
}

TEST_F(VipsImageCodecTest, RemovingMetadataReallyRemovesIt) {
    writeTaggedJpeg(folder / "photo.jpg");
    ASSERT_TRUE(holds(metadataKeys(folder / "photo.jpg"), "GPSLatitude"));
    const ImageJob strip{std::nullopt, ImageResize::original(), std::nullopt, true};
    const auto copied = processing.process(folder / "photo.jpg", strip);
    ASSERT_TRUE(copied.ok()) << error(copied);
    EXPECT_EQ(copied->output, folder / "photo (no metadata).jpg");
    const std::vector<std::string> keys = metadataKeys(*copied->output);
    EXPECT_FALSE(holds(keys, "GPS"));
    EXPECT_FALSE(holds(keys, "Make"));
    EXPECT_FALSE(holds(keys, "Model"));
    EXPECT_FALSE(holds(keys, "Xmp."));
    EXPECT_TRUE(holds(keys, "Exif.Image.Orientation")) << "the orientation stays as its tag";
    EXPECT_EQ(codec->header(*copied->output)->orientation, 6);
    EXPECT_EQ(pixelAt(*copied->output, 0, 0), pixelAt(folder / "photo.jpg", 0, 0)) << "no re-encoding";

    // A converted copy keeps the details unless asked to strip them; a re-encoded strip drops them.
    const auto kept = processing.process(folder / "photo.jpg", ImageJob{ImageFormat::heic});
    ASSERT_TRUE(kept.ok()) << error(kept);
    EXPECT_TRUE(codec->header(*kept->output)->hasLocation);
    const auto stripped = processing.process(*kept->output, strip);
    ASSERT_TRUE(stripped.ok()) << error(stripped);
    const auto heic = codec->header(*stripped->output);
    ASSERT_TRUE(heic);
    EXPECT_FALSE(heic->hasLocation);
    EXPECT_EQ(heic->make, std::nullopt);
    EXPECT_EQ(heic->model, std::nullopt);
    EXPECT_EQ(heic->suffix, "heic");
}

TEST_F(VipsImageCodecTest, ATwoFrameGIFIsLeftAsItIs) {
    writeTwoFrameGif(folder / "two.gif");
    EXPECT_EQ(error(processing.process(folder / "two.gif", ImageJob{ImageFormat::jpeg})),
              "“two.gif” holds 2 images (frames, pages or sizes), and this would keep only the first, so it was left "
              "as it is.");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(VipsImageCodecTest, AnUnreadableImageLeavesNothingBehind) {
    m_temp.write("broken.jpg", std::string("\xff\xd8\xff\xe0", 4) + std::string(64, '\x10'));
    const auto outcome = processing.process(folder / "broken.jpg", ImageJob{ImageFormat::png});
    ASSERT_FALSE(outcome.ok());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1u);
}

// A small PNG whose header claims 9,000 × 9,000 pixels makes libvips warn for every row it lacks
// (18,000 lines a thumbnail): none reaches standard error, and the log hears of each file once,
// however often it is read.
TEST_F(VipsImageCodecTest, ACutShortPictureWarnsTheLogOncePerFileAndStandardErrorNever) {
    const std::string bytes = claimedSizePng(9000, 9000);
    m_temp.write("claimed.png", bytes);
    m_temp.write("again.png", bytes);
    const LogCapture log;
    ::testing::internal::CaptureStderr();
    for (const char* name : {"claimed.png", "claimed.png", "again.png"}) {
        EXPECT_TRUE(codec->header(folder / name).has_value()) << name;
        const auto thumbnail = codec->decodeUpright(folder / name, 256);
        ASSERT_NE(thumbnail, nullptr) << name;
        // Its pixels are read as it is encoded; flattening keeps the file it came from.
        (void)codec->encode(*codec->flattened(thumbnail), {"png"}, [] { return false; });
    }
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stderrText.find("VIPS"), std::string::npos) << stderrText.substr(0, 500);
    const auto warned = log.messages(LogLevel::Warning, "The image library warned");
    ASSERT_EQ(warned.size(), 2u) << ::testing::PrintToString(warned);
    EXPECT_NE(warned[0].find((folder / "claimed.png").string() + "; the first: "), std::string::npos) << warned[0];
    EXPECT_NE(warned[1].find((folder / "again.png").string()), std::string::npos) << warned[1];
}

// Its own suite, so its own process: the library's stray warnings are logged once a process.
class VipsDamagedPictureTest : public VipsImageCodecTest {};

// A PNG and a JPEG of which only the first part is there are never converted, resized, stripped
// or drawn as if whole (the cut PNG's missing rows came out as its top repeated): each says it is
// damaged and writes nothing, and each reading of it is one line of the log, none outside it.
TEST_F(VipsDamagedPictureTest, ACutShortPictureIsNeverAResultAndLogsOneLineAReading) {
    writeGrainyPng(folder / "whole.png", 900, 600);
    auto decoded = codec->decodeUpright(folder / "whole.png", 900);
    ASSERT_NE(decoded, nullptr);
    const auto jpeg = codec->encode(*decoded, {"jpg", 0.9}, [] { return false; });
    ASSERT_TRUE(jpeg.ok());
    decoded.reset();
    m_temp.write("whole.jpg", *jpeg);
    const std::string png = readText(folder / "whole.png");
    m_temp.write("cut.png", png.substr(0, png.size() * 2 / 5));
    m_temp.write("cut.jpg", jpeg->substr(0, jpeg->size() * 2 / 5));

    const std::string damaged = " is damaged or incomplete, so nothing was made from it.";
    const struct {
        const char* file;
        ImageJob job;
    } cases[] = {
        {"cut.png", ImageJob{ImageFormat::jpeg}},
        {"cut.png", ImageJob{std::nullopt, ImageResize::scale(0.5)}},
        {"cut.jpg", ImageJob{ImageFormat::png}},
        {"cut.jpg", ImageJob{std::nullopt, ImageResize::original(), 0.5}},
        {"cut.jpg", ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true}},
    };
    for (const auto& c : cases) {
        const LogCapture log;
        SCOPED_TRACE(c.file);
        EXPECT_EQ(error(processing.process(folder / c.file, c.job)),
                  "\u201c" + std::string(c.file) + "\u201d" + damaged);
        const auto warned = log.messages(LogLevel::Warning, "The image library warned");
        EXPECT_LE(warned.size(), 1u) << ::testing::PrintToString(warned);
        EXPECT_TRUE(log.messages(LogLevel::Warning, "The image library warned outside").empty())
            << ::testing::PrintToString(warned);
    }
    for (const char* file : {"cut.png", "cut.jpg"}) {
        SCOPED_TRACE(file);
        const auto estimate = processing.estimatedSize(folder / file, ImageJob{ImageFormat::heic});
        ASSERT_FALSE(estimate.ok()) << "left out of the estimate";
        // A thumbnail of it is no picture either.
        const auto small = codec->decodeUpright(folder / file, 64);
        ASSERT_NE(small, nullptr) << "its header reads";
        const auto drawn = codec->encode(*small, {"png"}, [] { return false; });
        ASSERT_FALSE(drawn.ok());
        EXPECT_TRUE(isDamagedPicture(drawn.error()));
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 4u) << "nothing was written beside them";

    // The whole pictures still convert.
    for (const char* file : {"whole.png", "whole.jpg"}) {
        const auto outcome = processing.process(folder / file, ImageJob{ImageFormat::heic, ImageResize::scale(0.25)});
        EXPECT_TRUE(outcome.ok()) << file << ": " << error(outcome);
    }
}

// A JPEG with a stray byte before a table and a PNG with a text chunk of a wrong checksum: their
// loaders warn, yet every pixel is there, so every job makes of them what it makes of the clean
// picture they were made from, the thumbnail and the estimate included.
TEST_F(VipsImageCodecTest, AWholePictureItsLoaderWarnsAboutIsReadLikeItsCleanOne) {
    writeBlocks(folder / "clean.jpg", 96, 72);
    writeBlocks(folder / "clean.png", 96, 72);
    m_temp.write("warns.jpg", withStrayByteBeforeTable(readText(folder / "clean.jpg")));
    m_temp.write("warns.png", withBadTextChecksum(readText(folder / "clean.png")));
    ASSERT_EQ(pixelsOf(folder / "warns.jpg"), pixelsOf(folder / "clean.jpg"));
    ASSERT_EQ(pixelsOf(folder / "warns.png"), pixelsOf(folder / "clean.png"));
    ASSERT_NE(pixelsOf(folder / "clean.jpg"), DecodedPixels{});

    const struct {
        const char* name;
        const char* kind;
        ImageJob job;
    } cases[] = {
        {"converted", "jpg", ImageJob{ImageFormat::png}},
        {"resized", "jpg", ImageJob{std::nullopt, ImageResize::scale(0.5)}},
        {"shrunk to 64", "jpg", ImageJob{std::nullopt, ImageResize::longestSide(64)}},
        {"compressed", "jpg", ImageJob{std::nullopt, ImageResize::original(), 0.5}},
        {"without metadata", "jpg", ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true}},
        {"converted", "png", ImageJob{ImageFormat::jpeg}},
        {"resized", "png", ImageJob{std::nullopt, ImageResize::scale(0.5)}},
        {"shrunk to 64", "png", ImageJob{ImageFormat::tiff, ImageResize::longestSide(64)}},
        {"without metadata", "png", ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.name);
        const fs::path clean = folder / (std::string("clean.") + c.kind);
        const fs::path warns = folder / (std::string("warns.") + c.kind);
        const auto fromClean = processing.process(clean, c.job);
        const auto fromWarned = processing.process(warns, c.job);
        ASSERT_TRUE(fromClean.ok()) << error(fromClean);
        ASSERT_TRUE(fromWarned.ok()) << error(fromWarned);
        ASSERT_TRUE(fromClean->output && fromWarned->output);
        EXPECT_EQ(pixelsOf(*fromWarned->output), pixelsOf(*fromClean->output));
        EXPECT_NE(pixelsOf(*fromWarned->output), DecodedPixels{});
        fs::remove(*fromClean->output);
        fs::remove(*fromWarned->output);

        // Foreseen from a sample encoded as the job would, or (nothing to re-encode) the file's size.
        const auto estimate = processing.estimatedSize(warns, c.job);
        ASSERT_TRUE(estimate.ok()) << fileErrorMessage(estimate.error(), std::nullopt, std::nullopt);
        const std::int64_t apart =
            c.job.strip ? std::int64_t(fs::file_size(warns)) - std::int64_t(fs::file_size(clean)) : 0;
        EXPECT_EQ(*estimate, *processing.estimatedSize(clean, c.job) + apart);
    }
    // Drawn as a file's thumbnail is: decoded small, written as a PNG.
    for (const char* kind : {"jpg", "png"}) {
        SCOPED_TRACE(kind);
        std::string drawn[2];
        for (int i = 0; i < 2; ++i) {
            const auto small = codec->decodeUpright(folder / ((i ? "warns." : "clean.") + std::string(kind)), 34);
            ASSERT_NE(small, nullptr);
            const auto png = codec->encode(*small, {"png", std::nullopt, false, false}, [] { return false; });
            ASSERT_TRUE(png.ok()) << png.error().failureReason.value_or("");
            drawn[i] = m_temp.write(std::string("drawn ") + std::to_string(i) + ".png", *png).string();
        }
        EXPECT_EQ(pixelsOf(drawn[1]), pixelsOf(drawn[0]));
    }
}

// A picture of which only the first part is there is refused in every format, by every job that
// reads it, alone or while another file's reading is held open (a thumbnail or an estimate of
// another file under way): the loader may give a cut picture shrunk as it loads without an error,
// with its missing rows made up, and what the library warns does not say which file it read.
TEST_F(VipsDamagedPictureTest, ACutPictureIsRefusedWhateverElseIsRead) {
    writeGrainyPng(folder / "grain.png", 900, 600);
    const struct {
        const char* kind;
        const char* refusal;
    } formats[] = {
        {"png", " is damaged or incomplete, so nothing was made from it."},
        {"jpg", " is damaged or incomplete, so nothing was made from it."},
        {"webp", " isn\u2019t an image Nimbril can read."},
        {"gif", " isn\u2019t an image Nimbril can read."},
        {"tiff", " isn\u2019t an image Nimbril can read."},
        {"heic", " isn\u2019t an image Nimbril can read."},
    };
    for (const auto& f : formats) {
        // A decoded picture is read once, as it is encoded.
        const auto grain = codec->decodeUpright(folder / "grain.png", 900);
        ASSERT_NE(grain, nullptr);
        const auto whole = codec->encode(*grain, {f.kind, 0.9}, [] { return false; });
        ASSERT_TRUE(whole.ok()) << f.kind;
        m_temp.write(std::string("cut.") + f.kind, whole->substr(0, whole->size() * 2 / 5));
    }
    writeBlocks(folder / "other.jpg", 640, 480);

    enum class Beside { nothing, aHeldDecode, anotherReading };
    for (const Beside beside : {Beside::nothing, Beside::aHeldDecode, Beside::anotherReading}) {
        SCOPED_TRACE(beside == Beside::nothing       ? "alone"
                     : beside == Beside::aHeldDecode ? "beside a held decode of another file"
                                                     : "beside another file's reading");
        std::shared_ptr<const DecodedImage> held;
        if (beside == Beside::aHeldDecode) held = codec->decodeUpright(folder / "other.jpg", 64);
        std::optional<VipsWarnings::Reading> reading;
        if (beside == Beside::anotherReading) reading.emplace((folder / "other.jpg").string());
        for (const auto& f : formats) {
            const std::string name = std::string("cut.") + f.kind;
            SCOPED_TRACE(name);
            const std::string refused = "\u201c" + name + "\u201d" + f.refusal;
            const ImageJob jobs[] = {ImageJob{f.kind == std::string("png") ? ImageFormat::jpeg : ImageFormat::png},
                                     ImageJob{std::nullopt, ImageResize::longestSide(64)},
                                     ImageJob{ImageFormat::tiff, ImageResize::scale(0.5)}};
            for (const ImageJob& job : jobs) {
                EXPECT_EQ(error(processing.process(folder / name, job)), refused);
            }
            EXPECT_FALSE(processing.estimatedSize(folder / name, ImageJob{ImageFormat::heic}).ok());
            // Nor is it drawn as a thumbnail.
            if (const auto small = codec->decodeUpright(folder / name, 64)) {
                const auto drawn = codec->encode(*small, {"png"}, [] { return false; });
                ASSERT_FALSE(drawn.ok());
                EXPECT_TRUE(isDamagedPicture(drawn.error()));
            }
        }
        if (held) {
            EXPECT_TRUE(codec->encode(*held, {"png"}, [] { return false; }).ok()) << "the other file is whole";
        }
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, std::size(formats) + 2) << "nothing was written beside them";
    fs::remove(folder / "grain.png");
}

TEST_F(VipsImageCodecTest, AnEncodingAskedToStopEndsWithoutData) {
    writeGrainyPng(folder / "big.png", 3000, 3000);
    const auto image = codec->decodeUpright(folder / "big.png", 3000);
    ASSERT_NE(image, nullptr);
    const auto before = codec->encode(*image, {"png"}, [] { return true; });
    ASSERT_FALSE(before.ok());
    EXPECT_EQ(before.error().code, ECANCELED);
    // Asked once before it starts, then stopped while it runs.
    std::atomic<int> asked = 0;
    const auto during = codec->encode(*image, {"png"}, [&asked] { return ++asked > 1; });
    ASSERT_FALSE(during.ok());
    EXPECT_EQ(during.error().code, ECANCELED);
    const auto small = codec->decodeUpright(folder / "big.png", 16);
    EXPECT_TRUE(codec->encode(*small, {"png"}, [] { return false; }).ok());
}

// A stop that failed the computation could take the process down when it came while the workers
// were taking tiles; over pixels already in memory the tiles are cheap and the workers spend their
// time taking them, so stopping them there over and over shows it.
TEST_F(VipsImageCodecTest, EncodingsStoppedMidwayOverAndOverLeaveTheProcessStanding) {
    const std::int64_t side = 2000;
    std::string rgb(std::size_t(side * side * 3), '\0');
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<char>((i * 2654435761u) >> 24);
    const auto pixels = codec->fromPixels(side, side, rgb);
    ASSERT_NE(pixels, nullptr);
    for (const char* suffix : {"png", "jpg"}) {
        for (int round = 0; round < 20; ++round) {
            std::atomic<int> asked = 0;
            const auto stopped = codec->encode(*pixels, {suffix}, [&asked] { return ++asked > 2; });
            ASSERT_FALSE(stopped.ok()) << suffix << " round " << round;
            ASSERT_EQ(stopped.error().code, ECANCELED) << suffix << " round " << round;
        }
        const auto whole = codec->encode(*pixels, {suffix}, [] { return false; });
        EXPECT_TRUE(whole.ok()) << suffix << ": a stopped encoding leaves the next one whole";
    }
}

TEST_F(VipsImageCodecTest, EstimatesComeFromASmallSample) {
    writeJpegWithProfile(folder / "profiled.jpg");
    const auto estimate = processing.estimatedSize(folder / "profiled.jpg", ImageJob{ImageFormat::png});
    ASSERT_TRUE(estimate.ok());
    EXPECT_GT(*estimate, 0);
}

}  // namespace vips_image_codec_test
}  // namespace nimbril::testing
