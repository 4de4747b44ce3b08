#include "app/tools/qr/vips_start.h"

#include <vips/vips.h>

#include "app/platform/images/vips_warnings.h"

namespace nimbril::QRCode {

bool startVips() {
    static const bool started = [] {
        if (VIPS_INIT("nimbril") != 0) return false;
        // Nothing is kept between calls: each picture is made or read once.
        vips_cache_set_max(0);
        VipsWarnings::catchThem();
        return true;
    }();
    return started;
}

}  // namespace nimbril::QRCode
