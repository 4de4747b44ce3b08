#include "app/platform/x11/qt_pixel_region.h"

#include <QPainterPath>
#include <QRegion>

#include <gtest/gtest.h>

#include <limits>

namespace nimbril {
namespace qt_pixel_region_test {

TEST(QtPixelRegion, RegionsScaleToDevicePixels) {
    const QRegion region = QRegion(10, 0, 20, 8).united(QRegion(0, 8, 40, 4));
    EXPECT_EQ(pixelRegion(region), (PixelRegion{{10, 0, 20, 8}, {0, 8, 40, 4}}));
    EXPECT_EQ(pixelRegion(region, 2.0), (PixelRegion{{20, 0, 40, 16}, {0, 16, 80, 8}}));
    // Fractional scales round outward, so nothing drawn is cut off.
    EXPECT_EQ(pixelRegion(QRegion(1, 1, 3, 3), 1.5), (PixelRegion{{1, 1, 5, 5}}));
    for (const double odd : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(pixelRegion(QRegion(1, 2, 3, 4), odd), (PixelRegion{{1, 2, 3, 4}})) << odd;
    EXPECT_TRUE(pixelRegion(QRegion()).empty());
}

TEST(QtPixelRegion, AnOutlineFillsWhatItEncloses) {
    // A band hanging from the top edge with rounded lower corners.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(100, -20, 200, 60), 20, 20);
    struct Case {
        PixelPoint p;
        double ratio;
        bool inside;
    };
    const Case cases[] = {
        {{200, 0}, 1, true},  {{200, 38}, 1, true},  {{101, 38}, 1, false}, {{298, 38}, 1, false},
        {{99, 10}, 1, false}, {{301, 10}, 1, false}, {{200, 41}, 1, false}, {{400, 0}, 2, true},
        {{400, 78}, 2, true}, {{203, 78}, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regionContains(pixelRegion(outline, c.ratio), c.p), c.inside)
            << c.p.x << "," << c.p.y << " at " << c.ratio;
}

}  // namespace qt_pixel_region_test
}  // namespace nimbril
