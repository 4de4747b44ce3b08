#include "app/platform/images/vips_whole_picture.h"

#include <algorithm>
#include <memory>

#include <vips/vips.h>

namespace nimbril::VipsWholePicture {
namespace {

struct Unreferenced {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <typename T>
using Owned = std::unique_ptr<T, Unreferenced>;

// Rows computed at a time: a strip of a wide picture stays a few megabytes.
constexpr int kStripRows = 64;

}  // namespace

Check check(const std::filesystem::path& file, int longestSide, const std::function<bool()>& stop) {
    const Owned<VipsSource> source(vips_source_new_from_file(file.c_str()));
    if (!source) {
        vips_error_clear();
        return Check::damaged;
    }
    // Turned or not, the same pixels decode: the check does not rotate.
    VipsImage* out = nullptr;
    const int side = std::max(longestSide, 1);
    if (vips_thumbnail_source(source.get(), &out, side, "height", side, "size", VIPS_SIZE_DOWN, "no_rotate", TRUE,
                              "option_string", "fail_on=truncated", nullptr) != 0) {
        vips_error_clear();
        return Check::damaged;
    }
    const Owned<VipsImage> image(out);
    const Owned<VipsRegion> region(vips_region_new(image.get()));
    const int width = vips_image_get_width(image.get());
    const int height = vips_image_get_height(image.get());
    for (int top = 0; top < height; top += kStripRows) {
        if (stop && stop()) return Check::stopped;
        VipsRect strip{0, top, width, std::min(kStripRows, height - top)};
        if (vips_region_prepare(region.get(), &strip) != 0) {
            vips_error_clear();
            return Check::damaged;
        }
    }
    return Check::whole;
}

}  // namespace nimbril::VipsWholePicture
