#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/tools/kit/hex_color.h"

namespace nimbril {
namespace hex_color_test {

TEST(HexColor, ReadsThreeSixAndEightDigits) {
    struct Case {
        std::string text;
        std::optional<HexColor> color;
    };
    const Case cases[] = {
        {"#ff8000", HexColor{1, 128 / 255.0, 0, 1}},
        {"FF8000", HexColor{1, 128 / 255.0, 0, 1}},
        {"  #f80 \n", HexColor{1, 136 / 255.0, 0, 1}},  // each digit doubled
        {"ff800080", HexColor{1, 128 / 255.0, 0, 128 / 255.0}},
        {"#00000000", HexColor{0, 0, 0, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"red", std::nullopt},
        {"##ff8000", std::nullopt},  // only one "#" is dropped
        {"ff80", std::nullopt},
        {"ff80001", std::nullopt},
        {"ff8g00", std::nullopt},
        {"+f8000", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HexColor::fromHex(c.text), c.color) << c.text;
}

}  // namespace hex_color_test
}  // namespace nimbril
