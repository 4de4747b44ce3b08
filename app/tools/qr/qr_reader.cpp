#include <vips/vips.h>
#include <zbar.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "app/tools/qr/qr_code.h"
#include "app/tools/qr/vips_start.h"

namespace nimbril {

std::string QRDecodeError::description() const {
    return kind == Kind::unreadableImage ? "not a readable image" : "the code reader failed";
}

namespace QRCode {
namespace {

using namespace zbar;  // the reader's C interface, which its header puts in a namespace for C++

using Picture = std::unique_ptr<VipsImage, decltype(&g_object_unref)>;

Picture picture(VipsImage* image) { return Picture(image, &g_object_unref); }

// One step of the grey conversion: the next image, or nothing when the step failed.
template <typename Step>
Picture converted(const Picture& from, Step&& step) {
    VipsImage* out = nullptr;
    if (step(from.get(), &out) != 0) {
        vips_error_clear();
        return picture(nullptr);
    }
    return picture(out);
}

struct GreyPixels {
    std::vector<unsigned char> bytes;
    int width = 0;
    int height = 0;
};

// The file's first image as 8-bit grey, transparent parts on white.
std::optional<GreyPixels> greyPixels(const std::string& path) {
    if (!startVips()) return std::nullopt;
    // A cut-off file is not read as far as it goes: its missing part would hide codes.
    Picture image = picture(vips_image_new_from_file(path.c_str(), "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr));
    if (!image) {
        vips_error_clear();
        return std::nullopt;
    }
    if (vips_image_hasalpha(image.get())) {
        image = converted(image, [](VipsImage* in, VipsImage** out) {
            const bool deep = in->Type == VIPS_INTERPRETATION_RGB16 || in->Type == VIPS_INTERPRETATION_GREY16;
            const double opaque = deep ? 65535.0 : 255.0;
            VipsArrayDouble* white = vips_array_double_newv(1, opaque);
            const int result = vips_flatten(in, out, "background", white, "max_alpha", opaque, nullptr);
            vips_area_unref(VIPS_AREA(white));
            return result;
        });
        if (!image) return std::nullopt;
    }
    image = converted(image, [](VipsImage* in, VipsImage** out) {
        return vips_colourspace(in, out, VIPS_INTERPRETATION_B_W, nullptr);
    });
    if (!image) return std::nullopt;
    image = converted(image, [](VipsImage* in, VipsImage** out) { return vips_cast_uchar(in, out, nullptr); });
    if (!image) return std::nullopt;
    if (image->Bands > 1) {
        image = converted(image, [](VipsImage* in, VipsImage** out) { return vips_extract_band(in, out, 0, nullptr); });
        if (!image) return std::nullopt;
    }
    size_t size = 0;
    void* memory = vips_image_write_to_memory(image.get(), &size);
    if (!memory) {
        vips_error_clear();
        return std::nullopt;
    }
    GreyPixels out;
    out.width = image->Xsize;
    out.height = image->Ysize;
    out.bytes.assign(static_cast<unsigned char*>(memory), static_cast<unsigned char*>(memory) + size);
    g_free(memory);
    if (out.bytes.size() != std::size_t(out.width) * std::size_t(out.height)) return std::nullopt;
    return out;
}

struct Found {
    int top = 0;
    int left = 0;
    std::string text;
};

}  // namespace

Result<std::vector<std::string>, QRDecodeError> decode(const std::string& path) {
    const auto grey = greyPixels(path);
    if (!grey) return QRDecodeError{QRDecodeError::Kind::unreadableImage};

    const std::unique_ptr<zbar_image_scanner_t, decltype(&zbar_image_scanner_destroy)> scanner(
        zbar_image_scanner_create(), &zbar_image_scanner_destroy);
    const std::unique_ptr<zbar_image_t, decltype(&zbar_image_destroy)> image(zbar_image_create(), &zbar_image_destroy);
    if (!scanner || !image) return QRDecodeError{QRDecodeError::Kind::readerFailed};
    zbar_image_scanner_set_config(scanner.get(), ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner.get(), ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image.get(), unsigned(grey->width), unsigned(grey->height));
    zbar_image_set_data(image.get(), grey->bytes.data(), grey->bytes.size(), nullptr);
    if (zbar_scan_image(scanner.get(), image.get()) < 0) return QRDecodeError{QRDecodeError::Kind::readerFailed};

    std::vector<Found> found;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image.get()); symbol;
         symbol = zbar_symbol_next(symbol)) {
        const unsigned length = zbar_symbol_get_data_length(symbol);
        if (length == 0) continue;
        Found code{INT_MAX, INT_MAX, std::string(zbar_symbol_get_data(symbol), length)};
        for (unsigned i = 0; i < zbar_symbol_get_loc_size(symbol); ++i) {
            code.top = std::min(code.top, zbar_symbol_get_loc_y(symbol, i));
            code.left = std::min(code.left, zbar_symbol_get_loc_x(symbol, i));
        }
        found.push_back(std::move(code));
    }
    // Reading order with the origin at the top left: higher codes first, then the left one.
    std::ranges::stable_sort(
        found, [](const Found& a, const Found& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    std::vector<std::string> texts;
    for (Found& code : found)
        if (std::ranges::find(texts, code.text) == texts.end()) texts.push_back(std::move(code.text));
    return texts;
}

}  // namespace QRCode
}  // namespace nimbril
