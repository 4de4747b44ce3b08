#include <vips/vips.h>
#include <zbar.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "app/platform/images/vips_stop_point.h"
#include "app/platform/images/vips_warnings.h"
#include "app/platform/images/vips_whole_picture.h"
#include "app/tools/qr/qr_code.h"
#include "app/tools/qr/vips_start.h"

namespace nimbril {

std::string QRDecodeError::description() const {
    switch (kind) {
        case Kind::tooLarge:
            return "an image too large to read";
        case Kind::stopped:
            return "stopped";
        case Kind::readerFailed:
            return "the code reader failed";
        case Kind::damaged:
            return "a damaged or incomplete image";
        case Kind::unreadableImage:
            break;
    }
    return "not a readable image";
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

using Grey = Result<GreyPixels, QRDecodeError>;

QRDecodeError failure(QRDecodeError::Kind kind) { return QRDecodeError{kind}; }

struct Stopping {
    const std::function<bool()>* stop;
    const VipsStopPoint* point;
};

// Asked by vips while it computes a picture: a stopped reading ends the computation at its stop
// point, which then runs to its end at once instead of decoding the rest.
void onEval(VipsImage* /*image*/, VipsProgress* /*progress*/, void* data) {
    const auto* stopping = static_cast<const Stopping*>(data);
    if ((*stopping->stop)()) stopping->point->stop();
}

// The file's first image as 8-bit grey, transparent parts on white, its longer side shrunk to
// kLargestScannedSide when it is larger. The stored size is read first: a picture of more than
// kLargestReadPixels is refused before any pixel is decoded.
Grey greyPixels(const std::string& path, const std::function<bool()>& stop) {
    const auto stopped = [&stop] { return stop && stop(); };
    if (!startVips()) return failure(QRDecodeError::Kind::unreadableImage);
    const VipsWarnings::Reading reading(path);
    // A cut-off or damaged file is not read as far as it goes: its missing part would hide codes,
    // and its broken part could hold what no code says. The loader fails where the data is cut
    // short or cannot be decoded; a warning that leaves the pixels whole does not stop it.
    Picture image = picture(vips_image_new_from_file(path.c_str(), "access", VIPS_ACCESS_SEQUENTIAL, "fail_on",
                                                     VIPS_FAIL_ON_TRUNCATED, nullptr));
    if (!image) {
        vips_error_clear();
        return failure(QRDecodeError::Kind::unreadableImage);
    }
    // Built over a stop point from here on, so a stop ends the reading without harm.
    std::unique_ptr<VipsStopPoint> point;
    if (stop) {
        point = VipsStopPoint::over(image.get());
        if (!point) {
            vips_error_clear();
            return failure(QRDecodeError::Kind::unreadableImage);
        }
        image = picture(point->image());
        g_object_ref(point->image());
    }
    const std::int64_t width = vips_image_get_width(image.get());
    const std::int64_t height = vips_image_get_height(image.get());
    if (width * height > kLargestReadPixels) return QRDecodeError{QRDecodeError::Kind::tooLarge, width, height};
    if (stopped()) return failure(QRDecodeError::Kind::stopped);
    if (std::max(width, height) > kLargestScannedSide) {
        // Shrunk as it is read, so only a strip of the full picture is ever in memory.
        // The picture opened above is the one shrunk, so a cut-off file still fails as one.
        VipsImage* shrunk = nullptr;
        if (vips_thumbnail_image(image.get(), &shrunk, kLargestScannedSide, "height", kLargestScannedSide, "size",
                                 VIPS_SIZE_DOWN, "no_rotate", TRUE, nullptr) != 0) {
            vips_error_clear();
            return failure(QRDecodeError::Kind::unreadableImage);
        }
        image = picture(shrunk);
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
        if (!image) return failure(QRDecodeError::Kind::unreadableImage);
    }
    image = converted(image, [](VipsImage* in, VipsImage** out) {
        return vips_colourspace(in, out, VIPS_INTERPRETATION_B_W, nullptr);
    });
    if (!image) return failure(QRDecodeError::Kind::unreadableImage);
    image = converted(image, [](VipsImage* in, VipsImage** out) { return vips_cast_uchar(in, out, nullptr); });
    if (!image) return failure(QRDecodeError::Kind::unreadableImage);
    if (image->Bands > 1) {
        image = converted(image, [](VipsImage* in, VipsImage** out) { return vips_extract_band(in, out, 0, nullptr); });
        if (!image) return failure(QRDecodeError::Kind::unreadableImage);
    }
    Stopping stopping{&stop, point.get()};
    if (point) {
        vips_image_set_progress(image.get(), TRUE);
        g_signal_connect(image.get(), "eval", G_CALLBACK(onEval), &stopping);
    }
    size_t size = 0;
    void* memory = vips_image_write_to_memory(image.get(), &size);
    // Stopped pixels come out black: they are never read for codes.
    if (stopped() || (point && point->stopped())) {
        g_free(memory);
        vips_error_clear();
        return failure(QRDecodeError::Kind::stopped);
    }
    if (!memory) {
        // Its header was read above: what failed is its pixels.
        vips_error_clear();
        return failure(QRDecodeError::Kind::damaged);
    }
    GreyPixels out;
    out.width = image->Xsize;
    out.height = image->Ysize;
    out.bytes.assign(static_cast<unsigned char*>(memory), static_cast<unsigned char*>(memory) + size);
    g_free(memory);
    if (out.bytes.size() != std::size_t(out.width) * std::size_t(out.height))
        return failure(QRDecodeError::Kind::unreadableImage);
    // A cut picture can come out whole in size with its missing part made up, and always warns as
    // it is read: a reading that heard a warning (its own or another file's) reads the file again on
    // its own.
    if (reading.warned()) {
        switch (VipsWholePicture::check(path, std::max(out.width, out.height), stop)) {
            case VipsWholePicture::Check::whole:
                break;
            case VipsWholePicture::Check::damaged:
                return failure(QRDecodeError::Kind::damaged);
            case VipsWholePicture::Check::stopped:
                return failure(QRDecodeError::Kind::stopped);
        }
    }
    return out;
}

struct Found {
    int top = 0;
    int left = 0;
    std::string text;
};

}  // namespace

Result<std::vector<std::string>, QRDecodeError> decode(const std::string& path, const std::function<bool()>& stop) {
    auto read = greyPixels(path, stop);
    if (!read.ok()) return read.error();
    const GreyPixels* grey = &read.value();
    if (stop && stop()) return QRDecodeError{QRDecodeError::Kind::stopped};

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
