#include "app/render/components/progress_look.h"

#include <limits>

#include <gtest/gtest.h>

namespace nimbril {
namespace progress_look_test {

using namespace ProgressLook;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ProgressLookTest, FractionsAreKeptWithinTheTrack) {
    struct Case {
        double fraction;
        double bar;
        double ring;
    };
    const Case cases[] = {
        {0, 0, 0.02}, {0.01, 0.01, 0.02}, {0.25, 0.25, 0.25}, {0.5, 0.5, 0.5},   {1, 1, 1},
        {1.7, 1, 1},  {1.3, 1, 1},        {-0.4, 0, 0.02},    {kInfinity, 1, 1}, {-kInfinity, 0, 0.02},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(isIndeterminate(c.fraction)) << c.fraction;
        EXPECT_DOUBLE_EQ(barShare(c.fraction), c.bar) << c.fraction;
        EXPECT_DOUBLE_EQ(ringShare(c.fraction), c.ring) << c.fraction;
    }
    EXPECT_TRUE(isIndeterminate(kNaN));
}

}  // namespace progress_look_test
}  // namespace nimbril
