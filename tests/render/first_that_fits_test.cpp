#include "app/render/components/first_that_fits.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace first_that_fits_test {

TEST(FirstThatFitsTest, TheFirstFormThatFitsElseTheLast) {
    struct Case {
        std::vector<double> widths;
        double available;
        std::optional<std::size_t> chosen;
    };
    const Case cases[] = {
        {{100, 60, 30}, 100, 0},  // exactly the width fits
        {{100, 60, 30}, 99.5, 1},
        {{100, 60, 30}, 30, 2},
        {{100, 60, 30}, 10, 2},  // nothing fits: the last, cut to the room there is
        {{40, 90}, 50, 0},       // an earlier narrow form wins over a later wide one
        {{100}, 0, 0},
        {{}, 100, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(firstThatFits(c.widths, c.available), c.chosen) << c.available;
}

}  // namespace first_that_fits_test
}  // namespace nimbril
