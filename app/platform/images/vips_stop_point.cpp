#include "app/platform/images/vips_stop_point.h"

#include <atomic>

namespace nimbril {

struct VipsStopPoint::Mark {
    explicit Mark(VipsImage* below) : below(below) { g_object_ref(below); }
    ~Mark() { g_object_unref(below); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    VipsImage* below;
    mutable std::atomic<bool> stopped = false;
};

namespace {

int tile(VipsRegion* out, void* sequence, void* /*below*/, void* mark, gboolean* /*stop*/) {
    if (static_cast<const VipsStopPoint::Mark*>(mark)->stopped.load(std::memory_order_relaxed)) {
        vips_region_black(out);
        return 0;
    }
    auto* in = static_cast<VipsRegion*>(sequence);
    if (vips_region_prepare(in, &out->valid) != 0) return -1;
    // The tile below is handed on as it is, without a copy.
    return vips_region_region(out, in, &out->valid, out->valid.left, out->valid.top);
}

}  // namespace

std::unique_ptr<VipsStopPoint> VipsStopPoint::over(VipsImage* image) {
    VipsImage* point = vips_image_new();
    if (vips_image_pipelinev(point, VIPS_DEMAND_STYLE_THINSTRIP, image, nullptr) != 0) {
        g_object_unref(point);
        return nullptr;
    }
    auto* mark = new Mark(image);
    g_object_set_data_full(G_OBJECT(point), "nimbril-stop-mark", mark,
                           [](gpointer data) { delete static_cast<Mark*>(data); });
    if (vips_image_generate(point, vips_start_one, tile, vips_stop_one, image, mark) != 0) {
        g_object_unref(point);
        return nullptr;
    }
    return std::unique_ptr<VipsStopPoint>(new VipsStopPoint(point, mark));
}

VipsStopPoint::~VipsStopPoint() { g_object_unref(m_image); }

void VipsStopPoint::stop() const { m_mark->stopped.store(true, std::memory_order_relaxed); }

bool VipsStopPoint::stopped() const { return m_mark->stopped.load(std::memory_order_relaxed); }

}  // namespace nimbril
