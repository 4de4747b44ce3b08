#include "app/base/base64.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace base64_test {

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {std::string_view("\0\xff", 2), "AP8="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), std::string(bytes));
    }
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(base64DecodeBytes(base64Encode(png)), png);
}

TEST(Base64, RefusesWhatIsNotPaddedStandardBase64) {
    for (std::string_view text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9-", "Zm9_", "not base64!", "Zm 9v"})
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

}  // namespace base64_test
}  // namespace nimbril
