// The program's image codec: the lists answered from the abilities file, filled by the helper
// program on a first start without mapping the codec's module, and the module loaded on the first
// image; without the module, clear failures.

#include "app/platform/images/lazy_image_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/platform/images/codec_abilities.h"
#include "app/platform/images/vips_image_codec.h"
#include "app/platform/log.h"
#include "tests/platform/images/image_fixtures.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace lazy_image_codec_test {

bool mapsImageModule() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/nimbril-images.so")) return true;
    return false;
}

class LazyImageCodecTest : public TempFolderTest {
protected:
    std::filesystem::path file = folder / "cache" / "image-abilities";
};

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST_F(LazyImageCodecTest, ListsWithoutTheModuleThenLoadsItForTheFirstImage) {
    ASSERT_FALSE(mapsImageModule());
    const LazyImageCodec codec(NIMBRIL_MODULES, file);
    const std::vector<std::string> readable = codec.readableSuffixes();
    EXPECT_NE(std::find(readable.begin(), readable.end(), "png"), readable.end());
    EXPECT_TRUE(codec.canWrite("png"));
    EXPECT_TRUE(codec.canWrite("jpg"));
    EXPECT_FALSE(codec.canWrite("qqq")) << "no saver is listed for it";
    EXPECT_FALSE(mapsImageModule()) << "the lists came from the helper program";
    const auto written = CodecAbilitiesFile::load(file, VipsImageCodec::fingerprint());
    ASSERT_TRUE(written) << "the helper left the answers under the library's fingerprint";
    EXPECT_EQ(written->readable, readable);

    writeTransparentPng(folder / "clear.png");
    const auto header = codec.header(folder / "clear.png");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 3);
    EXPECT_TRUE(mapsImageModule());
    const auto image = codec.decodeUpright(folder / "clear.png", 100);
    ASSERT_NE(image, nullptr);
    const auto encoded = codec.encode(*image, {"jpg", 0.8, false, true}, {});
    ASSERT_TRUE(encoded.ok()) << encoded.error().failureReason.value_or("");
    EXPECT_TRUE(encoded.value().starts_with("\xFF\xD8")) << "a JPEG";
}

TEST_F(LazyImageCodecTest, WithoutItsModuleNothingOpensAndWritesFailWithTheReason) {
    std::vector<LogRecord> records;
    LogSink previous = setLogSink([&records](const LogRecord& record) { records.push_back(record); });
    const LazyImageCodec codec(folder / "no-modules", file);
    writeTransparentPng(folder / "clear.png");
    EXPECT_EQ(codec.readableSuffixes(), std::vector<std::string>{});
    EXPECT_FALSE(codec.canWrite("png"));
    EXPECT_FALSE(codec.header(folder / "clear.png"));
    EXPECT_EQ(codec.decodeUpright(folder / "clear.png", 10), nullptr);
    EXPECT_EQ(codec.fromPixels(1, 1, "abc"), nullptr);
    const auto stripped = codec.copyWithoutMetadata(folder / "clear.png", 1);
    ASSERT_FALSE(stripped.ok());
    EXPECT_EQ(stripped.error().failureReason, "The image library isn’t available.");
    setLogSink(std::move(previous));
    const auto said = [&records](const std::string& part) {
        return std::any_of(records.begin(), records.end(),
                           [&part](const LogRecord& r) { return r.message.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(said("nimbril-image-abilities")) << "the helper's absence is logged";
    EXPECT_TRUE(said("nimbril-images")) << "the module's absence is logged";
}

}  // namespace lazy_image_codec_test
}  // namespace nimbril::testing
