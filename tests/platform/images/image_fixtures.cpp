#include "tests/platform/images/image_fixtures.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <lcms2.h>
#include <stdexcept>
#include <vector>
#include <vips/vips.h>

#include "app/platform/images/vips_warnings.h"

// x265 (the HEIC encoder under libheif) keeps a few buffers of each encoder it opens until the
// process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace nimbril::testing {
namespace {

struct Unref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
using ImagePtr = std::unique_ptr<VipsImage, Unref>;

ImagePtr fromBytes(const std::vector<unsigned char>& bytes, int width, int height, int bands) {
    VipsImage* image =
        vips_image_new_from_memory_copy(bytes.data(), bytes.size(), width, height, bands, VIPS_FORMAT_UCHAR);
    if (!image) throw std::runtime_error(vips_error_buffer());
    return ImagePtr(image);
}

void check(int status) {
    if (status != 0) throw std::runtime_error(vips_error_buffer());
}

}  // namespace

void writeTransparentPng(const std::filesystem::path& file) {
    const ImagePtr image = fromBytes({255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}, 3, 1, 4);
    check(vips_pngsave(image.get(), file.c_str(), nullptr));
}

void writeTaggedJpeg(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 8; ++i) bytes.insert(bytes.end(), {200, 100, 50});
    const ImagePtr image = fromBytes(bytes, 4, 2, 3);
    check(vips_jpegsave(image.get(), file.c_str(), "Q", 95, nullptr));
    Exiv2::Image::AutoPtr tagged = Exiv2::ImageFactory::open(file.string());
    tagged->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Canon";
    exif["Exif.Image.Model"] = "Canon EOS R5";
    exif["Exif.Image.Orientation"] = static_cast<uint16_t>(6);
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue latitude;
    latitude.read("48/1 51/1 24/1");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
    tagged->setExifData(exif);
    Exiv2::XmpData xmp;
    xmp["Xmp.dc.creator"] = "Someone";
    tagged->setXmpData(xmp);
    tagged->writeMetadata();
}

void writeTwoFrameGif(const std::filesystem::path& file) {
    std::vector<unsigned char> bytes(4 * 8 * 3, 0);
    for (std::size_t i = 0; i < bytes.size() / 2; ++i) bytes[i] = 255;
    const ImagePtr image = fromBytes(bytes, 4, 8, 3);
    vips_image_set_int(image.get(), "page-height", 4);
    check(vips_gifsave(image.get(), file.c_str(), nullptr));
}

void writeJpegWithProfile(const std::filesystem::path& file) {
    const ImagePtr image = fromBytes(std::vector<unsigned char>(16 * 12 * 3, 120), 16, 12, 3);
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    cmsUInt32Number length = 0;
    cmsSaveProfileToMem(profile, nullptr, &length);
    std::vector<unsigned char> data(length);
    cmsSaveProfileToMem(profile, data.data(), &length);
    cmsCloseProfile(profile);
    vips_image_set_blob_copy(image.get(), VIPS_META_ICC_NAME, data.data(), data.size());
    check(vips_jpegsave(image.get(), file.c_str(), nullptr));
}

void writeGrainyPng(const std::filesystem::path& file, int width, int height) {
    VipsImage* noise = nullptr;
    check(vips_gaussnoise(&noise, width, height, "sigma", 40.0, "mean", 128.0, nullptr));
    const ImagePtr owned(noise);
    VipsImage* bands[] = {noise, noise, noise};
    VipsImage* joined = nullptr;
    check(vips_bandjoin(bands, &joined, 3, nullptr));
    const ImagePtr rgb(joined);
    VipsImage* bytes = nullptr;
    check(vips_cast(rgb.get(), &bytes, VIPS_FORMAT_UCHAR, nullptr));
    const ImagePtr cast(bytes);
    check(vips_pngsave(cast.get(), file.c_str(), "compression", 1, nullptr));
}

void writeBlocks(const std::filesystem::path& file, int width, int height) {
    std::vector<unsigned char> bytes;
    bytes.reserve(std::size_t(width) * std::size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {static_cast<unsigned char>(x / 20 * 32), static_cast<unsigned char>(y / 20 * 40),
                                       static_cast<unsigned char>(200 - (x / 40 + y / 30) * 24)});
    const ImagePtr image = fromBytes(bytes, width, height, 3);
    if (file.extension() == ".jpg")
        check(vips_jpegsave(image.get(), file.c_str(), "Q", 70, "optimize_coding", TRUE, nullptr));
    else
        check(vips_pngsave(image.get(), file.c_str(), nullptr));
}

DecodedPixels pixelsOf(const std::filesystem::path& file) {
    // What the library warns is logged with the file, as the codec's readings are.
    const VipsWarnings::Reading reading(file.string());
    VipsImage* image = vips_image_new_from_file(file.c_str(), "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr);
    if (!image) {
        vips_error_clear();
        return {};
    }
    const ImagePtr owned(image);
    std::size_t size = 0;
    void* memory = vips_image_write_to_memory(image, &size);
    if (!memory) {
        vips_error_clear();
        return {};
    }
    DecodedPixels pixels{vips_image_get_width(image), vips_image_get_height(image), vips_image_get_bands(image),
                         std::string(static_cast<const char*>(memory), size)};
    g_free(memory);
    return pixels;
}

std::vector<double> pixelAt(const std::filesystem::path& file, int x, int y) {
    VipsImage* image = vips_image_new_from_file(file.c_str(), nullptr);
    if (!image) throw std::runtime_error(vips_error_buffer());
    const ImagePtr owned(image);
    double* values = nullptr;
    int count = 0;
    check(vips_getpoint(owned.get(), &values, &count, x, y, nullptr));
    std::vector<double> pixel(values, values + count);
    g_free(values);
    return pixel;
}

std::vector<std::string> metadataKeys(const std::filesystem::path& file) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file.string());
    image->readMetadata();
    std::vector<std::string> keys;
    for (const auto& datum : image->exifData()) keys.push_back(datum.key());
    for (const auto& datum : image->xmpData()) keys.push_back(datum.key());
    return keys;
}

}  // namespace nimbril::testing
