#include <gtest/gtest.h>
#include <vips/vips.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/images/vips_warnings.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/qr/qr_code.h"
#include "tests/support/claimed_size_png.h"
#include "tests/support/temp_folder.h"
#include "tests/support/warning_pictures.h"

namespace nimbril {
namespace qr_code_test {

using QRCode::Correction;

// A grey picture the tests compose, written as a binary PGM file.
struct Canvas {
    int width;
    int height;
    std::vector<unsigned char> pixels;

    Canvas(int w, int h, unsigned char fill = 255) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    // The symbol with its quiet zone, `scale` pixels a module, its top-left corner at (x, y).
    void draw(const QRMatrix& matrix, int scale, int x, int y) {
        for (int row = 0; row < matrix.size; ++row)
            for (int column = 0; column < matrix.size; ++column)
                if (matrix.dark(row, column))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            pixels[std::size_t(y + (row + 4) * scale + dy) * width + x + (column + 4) * scale + dx] = 0;
    }

    std::string save(const testing::TempFolder& folder, const std::string& name) const {
        const std::string path = folder.path() / name;
        std::ofstream file(path, std::ios::binary);
        file << "P5\n" << width << " " << height << "\n255\n";
        file.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
        return path;
    }
};

std::string written(const testing::TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

QRMatrix made(const std::string& text, Correction level = Correction::M) {
    const auto matrix = QRCode::matrix(text, level);
    EXPECT_TRUE(matrix) << text;
    return matrix.value_or(QRMatrix{});
}

std::vector<std::string> decoded(const std::string& path) {
    const auto texts = QRCode::decode(path);
    EXPECT_TRUE(texts.ok()) << path;
    return texts.ok() ? texts.value() : std::vector<std::string>{};
}

TEST(QRCode, CorrectionLevelsAndCapacities) {
    struct Case {
        const char* raw;
        std::optional<Correction> level;
    };
    const Case cases[] = {{"L", Correction::L}, {"M", Correction::M}, {"Q", Correction::Q}, {"H", Correction::H},
                          {"m", std::nullopt},  {"", std::nullopt},   {"MM", std::nullopt}, {"X", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(QRCode::correctionFromRawValue(c.raw), c.level) << c.raw;
    EXPECT_EQ(QRCode::capacity(Correction::L), 2953u);
    EXPECT_EQ(QRCode::capacity(Correction::M), 2331u);
    EXPECT_EQ(QRCode::capacity(Correction::Q), 1663u);
    EXPECT_EQ(QRCode::capacity(Correction::H), 1273u);
}

TEST(QRCode, MakesSymbolsThatFitTheirLevel) {
    const std::string twoByte = [] {
        std::string text;
        for (int i = 0; i < 1273; ++i) text += "é";
        return text;
    }();
    struct Case {
        const char* name;
        std::string text;
        Correction level;
        bool fits;
    };
    const Case cases[] = {
        {"empty at L", "", Correction::L, false},
        {"empty at H", "", Correction::H, false},
        {"2331 bytes at M", std::string(2331, 'a'), Correction::M, true},
        {"2331 bytes at L", std::string(2331, 'a'), Correction::L, true},
        {"2332 bytes at M", std::string(2332, 'a'), Correction::M, false},
        {"2332 bytes at L", std::string(2332, 'a'), Correction::L, true},
        {"2953 bytes at L", std::string(2953, 'z'), Correction::L, true},
        {"2954 bytes at L", std::string(2954, 'z'), Correction::L, false},
        {"1273 two-byte characters at H", twoByte, Correction::H, false},
        {"1273 two-byte characters at Q", twoByte, Correction::Q, false},
        {"1273 two-byte characters at M", twoByte, Correction::M, false},
        {"1273 two-byte characters at L", twoByte, Correction::L, true},
        {"a zero byte", std::string("a\0b", 3), Correction::M, true},
    };
    for (const Case& c : cases) {
        const auto matrix = QRCode::matrix(c.text, c.level);
        EXPECT_EQ(matrix.has_value(), c.fits) << c.name;
        if (matrix) {
            EXPECT_EQ((matrix->size - 17) % 4, 0) << c.name;  // 21, 25, … 177 modules
            EXPECT_EQ(matrix->modules.size(), std::size_t(matrix->size) * matrix->size) << c.name;
        }
    }
    const QRMatrix small = made("hello");
    EXPECT_EQ(small.size, 21);
    // The finder pattern's dark corner and ring: no quiet zone is left around the symbol.
    EXPECT_TRUE(small.dark(0, 0));
    EXPECT_TRUE(small.dark(20, 0));
    EXPECT_TRUE(small.dark(0, 20));
    EXPECT_FALSE(small.dark(1, 1));
    EXPECT_EQ(made(std::string(2953, 'z'), Correction::L).size, 177);
}

TEST(QRCode, WritesAPngWithAQuietZone) {
    const QRMatrix matrix = made("hello");
    ASSERT_EQ(matrix.size, 21);
    const auto bytes = QRCode::png(matrix, 16);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->substr(0, 8), "\x89PNG\r\n\x1a\n");

    VipsImage* image = vips_image_new_from_buffer(bytes->data(), bytes->size(), "", nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Xsize, 464);
    EXPECT_EQ(image->Ysize, 464);
    EXPECT_EQ(image->Bands, 1);
    size_t size = 0;
    auto* pixels = static_cast<unsigned char*>(vips_image_write_to_memory(image, &size));
    g_object_unref(image);
    ASSERT_EQ(size, 464u * 464u);
    int darkOutside = 0;
    int wrong = 0;
    for (int y = 0; y < 464; ++y)
        for (int x = 0; x < 464; ++x) {
            const unsigned char value = pixels[y * 464 + x];
            const bool inside = x >= 64 && x < 400 && y >= 64 && y < 400;
            if (!inside && value != 255) ++darkOutside;
            if (inside && value != (matrix.dark((y - 64) / 16, (x - 64) / 16) ? 0 : 255)) ++wrong;
        }
    g_free(pixels);
    EXPECT_EQ(darkOutside, 0);
    EXPECT_EQ(wrong, 0);
}

TEST(QRCode, GivesNoPngItCannotMake) {
    const QRMatrix matrix = made("hello");
    EXPECT_FALSE(QRCode::png(matrix, 0));
    EXPECT_FALSE(QRCode::png(matrix, -3));
    EXPECT_FALSE(QRCode::png(matrix, 1 << 20));
    EXPECT_FALSE(QRCode::png(QRMatrix{}, 16));
    EXPECT_TRUE(QRCode::png(matrix, 1));
}

TEST(QRCode, WritesAnSvgOfRuns) {
    QRMatrix matrix{5, std::vector<bool>(25, false)};
    const bool top[] = {true, true, true, false, true};
    for (int c = 0; c < 5; ++c) matrix.modules[std::size_t(c)] = top[c];
    for (int c = 0; c < 5; ++c) matrix.modules[std::size_t(2 * 5 + c)] = true;  // a full row
    matrix.modules[4 * 5 + 0] = true;
    EXPECT_EQ(QRCode::svg(matrix),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 13 13\" shape-rendering=\"crispEdges\">"
              "<rect width=\"13\" height=\"13\" fill=\"#fff\"/>"
              "<path d=\"M4 4h3v1h-3zM8 4h1v1h-1zM4 6h5v1h-5zM4 8h1v1h-1z\" fill=\"#000\"/></svg>");

    const std::string real = QRCode::svg(made("hello"));
    EXPECT_NE(real.find("viewBox=\"0 0 29 29\""), std::string::npos);
    EXPECT_NE(real.find("<rect width=\"29\" height=\"29\" fill=\"#fff\"/>"), std::string::npos);
    EXPECT_EQ(real.find('\n'), std::string::npos);
    EXPECT_TRUE(real.starts_with("<svg ")) << real;
}

TEST(QRCode, ReadsBackWhatItWrites) {
    const testing::TempFolder folder;
    const std::string texts[] = {"hello", "https://example.com/a?b=c&d=e", "Grüße, 世界 🎉", std::string(2000, 'q')};
    int n = 0;
    for (const std::string& text : texts) {
        const auto bytes = QRCode::png(made(text, text.size() > 1663 ? Correction::L : Correction::Q), 8);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(decoded(written(folder, "code" + std::to_string(n++) + ".png", *bytes)),
                  std::vector<std::string>{text});
    }
}

TEST(QRCode, ReadsCodesInReadingOrderOnce) {
    const testing::TempFolder folder;
    const QRMatrix left = made("left");
    const QRMatrix right = made("right");
    const QRMatrix below = made("below");
    const int side = (21 + 8) * 6;

    Canvas sideBySide(side * 2 + 40, side);
    sideBySide.draw(right, 6, side + 40, 0);
    sideBySide.draw(left, 6, 0, 0);
    EXPECT_EQ(decoded(sideBySide.save(folder, "pair.pgm")), (std::vector<std::string>{"left", "right"}));

    Canvas twice(side * 2 + 40, side);
    twice.draw(left, 6, 0, 0);
    twice.draw(left, 6, side + 40, 0);
    EXPECT_EQ(decoded(twice.save(folder, "twice.pgm")), std::vector<std::string>{"left"});

    Canvas stacked(side * 2, side * 2 + 40);
    stacked.draw(below, 6, 0, side + 40);
    stacked.draw(right, 6, side, 0);
    stacked.draw(left, 6, 0, 20);
    EXPECT_EQ(decoded(stacked.save(folder, "stacked.pgm")), (std::vector<std::string>{"right", "left", "below"}));
}

TEST(QRCode, APictureWithoutACodeGivesNothing) {
    const testing::TempFolder folder;
    Canvas photo(1600, 1200);
    SplitMix64 noise(3);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x)
            photo.pixels[std::size_t(y) * photo.width + x] =
                static_cast<unsigned char>((x / 7 + y / 5) % 200 + boundedDraw(noise, 40));
    EXPECT_EQ(decoded(photo.save(folder, "photo.pgm")), std::vector<std::string>{});
}

TEST(QRCode, FilesThatAreNoImagesAreUnreadable) {
    const testing::TempFolder folder;
    const auto bytes = QRCode::png(made("cut"), 8);
    ASSERT_TRUE(bytes);
    const std::string files[] = {
        written(folder, "notes.txt", "Just some text, not a picture.\n"),
        written(folder, "empty.png", ""),
        (folder.path() / "missing.png").string(),
    };
    for (const std::string& path : files) {
        const auto result = QRCode::decode(path);
        ASSERT_FALSE(result.ok()) << path;
        EXPECT_EQ(result.error(), QRDecodeError{QRDecodeError::Kind::unreadableImage}) << path;
    }
    // A picture whose header reads and whose pixels stop short is damaged, not searched as far as
    // it goes.
    const auto cut = QRCode::decode(written(folder, "cut.png", bytes->substr(0, bytes->size() / 2)));
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error(), QRDecodeError{QRDecodeError::Kind::damaged});
}

// The picture in these bytes written again as a JPEG.
std::string asJpeg(const std::string& bytes) {
    VipsImage* image = vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr);
    EXPECT_NE(image, nullptr);
    if (!image) return {};
    void* buffer = nullptr;
    std::size_t length = 0;
    const int failed = vips_jpegsave_buffer(image, &buffer, &length, "Q", 90, nullptr);
    g_object_unref(image);
    EXPECT_EQ(failed, 0);
    std::string jpeg(static_cast<const char*>(buffer), failed ? 0 : length);
    g_free(buffer);
    return jpeg;
}

// A code's picture that its loader warns about while every pixel is there (a PNG with a text
// chunk of a wrong checksum, a JPEG with a stray byte before a table) is read as the clean one is;
// one of which only the first part is there is damaged, also while another file is being read.
TEST(QRCode, AWholePictureThatWarnsIsReadAndACutOneIsDamagedWhateverElseIsRead) {
    const testing::TempFolder folder;
    const std::string text = "whole, though warned about";
    const auto png = QRCode::png(made(text), 8);
    ASSERT_TRUE(png);
    const std::string jpeg = asJpeg(*png);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(decoded(written(folder, "clean.jpg", jpeg)), std::vector<std::string>{text});
    EXPECT_EQ(decoded(written(folder, "warns.png", withBadTextChecksum(*png))), std::vector<std::string>{text});
    EXPECT_EQ(decoded(written(folder, "warns.jpg", withStrayByteBeforeTable(jpeg))), std::vector<std::string>{text});

    const std::string cut[] = {written(folder, "cut.png", png->substr(0, png->size() / 2)),
                               written(folder, "cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 5))};
    for (const bool beside : {false, true}) {
        std::optional<VipsWarnings::Reading> other;
        if (beside) other.emplace((folder.path() / "other.jpg").string());
        for (const std::string& path : cut) {
            const auto result = QRCode::decode(path);
            ASSERT_FALSE(result.ok()) << path << (beside ? " beside another reading" : "");
            EXPECT_EQ(result.error(), QRDecodeError{QRDecodeError::Kind::damaged}) << path;
        }
    }
}

// A picture of more pixels than are read is refused from its header, with its stored size, before
// anything is decoded; one only wider than the scanned size is shrunk and still read.
TEST(QRCode, HugePicturesAreRefusedOrShrunk) {
    const testing::TempFolder folder;
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        QRDecodeError::Kind kind;
    };
    const Case cases[] = {
        {20000, 20000, QRDecodeError::Kind::tooLarge},
        {10001, 10000, QRDecodeError::Kind::tooLarge},
        {999999, 999999, QRDecodeError::Kind::tooLarge},
        // Within the pixels read: decoded (shrunk when wide), and found cut off.
        {10000, 10000, QRDecodeError::Kind::damaged},
        {20000, 4000, QRDecodeError::Kind::damaged},
    };
    // The image library's warnings on the cut-off ones go to the log, never to standard error.
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        const std::string path = written(folder, "claimed.png", claimedSizePng(c.width, c.height));
        ASSERT_LT(std::filesystem::file_size(path), 1000u);
        const auto result = QRCode::decode(path);
        ASSERT_FALSE(result.ok()) << c.width << " x " << c.height;
        EXPECT_EQ(result.error().kind, c.kind) << c.width << " x " << c.height;
        if (c.kind == QRDecodeError::Kind::tooLarge) {
            EXPECT_EQ(result.error().width, c.width);
            EXPECT_EQ(result.error().height, c.height);
        }
    }
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stderrText.find("VIPS"), std::string::npos) << stderrText.substr(0, 500);

    // Wider than the scanned side: read at that side, the code still found.
    Canvas wide(QRCode::kLargestScannedSide + 3000, 1600);
    wide.draw(made("far and wide"), 40, 6000, 60);
    EXPECT_EQ(decoded(wide.save(folder, "wide.pgm")), std::vector<std::string>{"far and wide"});
}

// A reading asked to stop ends as stopped, whether asked before it began or while it decodes.
TEST(QRCode, AStoppedReadingEndsAsStopped) {
    const testing::TempFolder folder;
    Canvas picture(3000, 3000);
    picture.draw(made("stop me"), 20, 100, 100);
    const std::string path = picture.save(folder, "picture.pgm");
    ASSERT_EQ(decoded(path), std::vector<std::string>{"stop me"});
    for (const int askedBeforeStopping : {0, 1}) {
        int asked = 0;
        const auto result =
            QRCode::decode(path, [&asked, askedBeforeStopping] { return asked++ >= askedBeforeStopping; });
        ASSERT_FALSE(result.ok()) << askedBeforeStopping;
        EXPECT_EQ(result.error().kind, QRDecodeError::Kind::stopped) << askedBeforeStopping;
    }
    const auto kept = QRCode::decode(path, [] { return false; });
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(kept.value(), std::vector<std::string>{"stop me"});
}

}  // namespace qr_code_test
}  // namespace nimbril
