#include "app/platform/x11/fake_shape_surface.h"
#include "app/platform/x11/rounded_region.h"
#include "app/platform/x11/shape_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbril {
namespace shape_rules_test {

long long area(const PixelRegion& region) {
    long long sum = 0;
    for (const auto& rect : region) sum += static_cast<long long>(rect.width) * rect.height;
    return sum;
}

TEST(RoundedRegion, CutsTheCornersAndKeepsTheRest) {
    const PixelRect rect{10, 20, 200, 60};
    const auto region = roundedRectRegion(rect, 16);
    struct Case {
        PixelPoint p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, false}, {{209, 20}, false}, {{10, 79}, false},  {{209, 79}, false},  // corners
        {{110, 20}, true}, {{110, 79}, true},  {{10, 50}, true},   {{209, 50}, true},   // edge middles
        {{14, 24}, false}, {{26, 36}, true},                                            // around the arc
        {{9, 50}, false},  {{210, 50}, false}, {{110, 19}, false}, {{110, 80}, false},  // outside
    };
    for (const auto& c : cases) EXPECT_EQ(regionContains(region, c.p), c.inside) << c.p.x << "," << c.p.y;
    // Four quarter circles cut away: (4 - pi) r^2, within rounding of the rows.
    const double cut = static_cast<double>(rect.width) * rect.height - static_cast<double>(area(region));
    EXPECT_NEAR(cut, (4 - M_PI) * 16 * 16, 40);
}

TEST(RoundedRegion, RowsDoNotOverlapAndStayInside) {
    const PixelRect rect{0, 0, 120, 40};
    const auto region = roundedRectRegion(rect, 14);
    for (std::size_t i = 0; i < region.size(); ++i) {
        EXPECT_TRUE(rect.contains(region[i]));
        for (std::size_t j = i + 1; j < region.size(); ++j) EXPECT_TRUE(region[i].intersected(region[j]).isEmpty());
    }
}

TEST(RoundedRegion, OddRadiiGiveTheRectangleOrAPill) {
    const PixelRect rect{0, 0, 100, 30};
    for (const double radius : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(roundedRectRegion(rect, radius), PixelRegion{rect}) << radius;
    // Clamped to half the height: the same as a radius of 15.
    EXPECT_EQ(roundedRectRegion(rect, 1e9), roundedRectRegion(rect, 15));
    EXPECT_EQ(roundedRectRegion(rect, std::numeric_limits<double>::infinity()), roundedRectRegion(rect, 15));
    EXPECT_TRUE(roundedRectRegion({0, 0, 0, 10}, 4).empty());
}

TEST(ShapeWriter, WritesOnlyWhatChanged) {
    testing::FakeShapeSurface surface;
    ShapeWriter writer(surface);
    const PixelRegion notch{{100, 0, 200, 32}};
    const PixelRegion open{{0, 0, 400, 300}};

    writer.setBounding(notch);
    writer.setBounding(notch);
    writer.setInput({});
    writer.setInput({});
    EXPECT_EQ(surface.boundingWrites, std::vector<PixelRegion>{notch});
    EXPECT_EQ(surface.inputWrites, std::vector<PixelRegion>{PixelRegion{}});

    writer.setBounding(open);
    writer.setInput(open);
    writer.setInput(open);
    EXPECT_EQ(surface.boundingWrites, (std::vector<PixelRegion>{notch, open}));
    EXPECT_EQ(surface.inputWrites, (std::vector<PixelRegion>{PixelRegion{}, open}));

    // A window made again has lost its shapes: the same values are written again.
    writer.forget();
    writer.setBounding(open);
    writer.setInput(open);
    EXPECT_EQ(surface.boundingWrites.size(), 3u);
    EXPECT_EQ(surface.inputWrites.size(), 3u);
}

}  // namespace shape_rules_test
}  // namespace nimbril
