#include "app/tools/clipboard/clipboard_detection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nimbril {
namespace clipboard_detection_test {

using K = ClipboardKind;

constexpr const char* kToken =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkFkYSJ9.c2lnbmF0dXJl";

struct DetectionCase {
    std::string name;
    std::string text;
    std::optional<ClipboardKind> kind;
};

class ClipboardDetectionTable : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(ClipboardDetectionTable, DetectsTheKind) {
    EXPECT_EQ(ClipboardDetection::detect(GetParam().text), GetParam().kind) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClipboardDetectionTable,
    ::testing::Values(
        DetectionCase{"Empty", "", std::nullopt}, DetectionCase{"Blank", " \n\t ", std::nullopt},
        DetectionCase{"CurlWithJsonBody", R"(curl -X POST https://api.example.com -d '{"a":1}')", K::Curl},
        DetectionCase{"CurlBeatsUrl", "curl https://example.com", K::Curl},
        DetectionCase{"CurlAloneIsNoCommand", "curl", std::nullopt}, DetectionCase{"Jwt", kToken, K::Jwt},
        DetectionCase{"JwtWithoutAlgOrTyp", "eyJraWQiOiJ4In0.eyJzdWIiOiIxIn0.c2ln", std::nullopt},
        DetectionCase{"JsonObject", "  {\"a\": [1, 2]}\n", K::Json}, DetectionCase{"JsonArray", "[1,2,3]", K::Json},
        DetectionCase{"BracketThatIsNoJson", "[not json] http://example.com", std::nullopt},
        DetectionCase{"Https", "https://example.com/path?q=1", K::Url},
        DetectionCase{"LocalhostWithPort", "http://localhost:8080", K::Url},
        DetectionCase{"BracketedIPv6", "http://[::1]:3000/", K::Url},
        DetectionCase{"HostWithoutDot", "http://intranet/page", std::nullopt},
        DetectionCase{"BareDomain", "example.com", std::nullopt},
        DetectionCase{"FtpIsNoWebAddress", "ftp://example.com/file", std::nullopt},
        DetectionCase{"UrlWithInnerSpace", "https://example.com/a b", std::nullopt},
        DetectionCase{"Uuid", "123e4567-e89b-12d3-a456-426614174000", K::Uuid},
        DetectionCase{"UuidInCapitals", "123E4567-E89B-12D3-A456-426614174000", K::Uuid},
        DetectionCase{"UuidInBraces", "{123e4567-e89b-12d3-a456-426614174000}", K::Uuid},
        DetectionCase{"UuidUrn", "urn:uuid:123e4567-e89b-12d3-a456-426614174000", K::Uuid},
        DetectionCase{"HexThree", "#abc", K::Color}, DetectionCase{"HexFour", "#abcd", K::Color},
        DetectionCase{"HexSix", "#aabbcc", K::Color}, DetectionCase{"HexEight", "#AABBCCDD", K::Color},
        DetectionCase{"HexFiveIsNone", "#abcde", std::nullopt},
        DetectionCase{"RgbFunction", "rgb(255, 0, 0)", K::Color},
        DetectionCase{"RgbInCapitals", "RGBA(1,2,3,0.5)", K::Color}, DetectionCase{"RgbEmpty", "rgb()", std::nullopt},
        DetectionCase{"RgbThreeInside", "hsl(1,2)", K::Color}, DetectionCase{"RgbTwoInside", "rgb(12)", std::nullopt},
        DetectionCase{"RgbSixtyOneInside", "rgb(" + std::string(61, '1') + ")", std::nullopt},
        DetectionCase{"UnixSecondsOf2023", "1685577600", K::Timestamp},
        DetectionCase{"UnixMilliseconds", "1685577600123", K::Timestamp},
        DetectionCase{"NineDigits", "168557760", std::nullopt},
        DetectionCase{"TwelveDigits", "168557760012", std::nullopt},
        DetectionCase{"Year2100", "4102444800", std::nullopt},
        DetectionCase{"IsoDateAndTime", "2024-03-01T10:15:30Z", K::Timestamp},
        DetectionCase{"IsoWithOffset", "2024-03-01 10:15:30+02:00", K::Timestamp},
        DetectionCase{"IsoDateAlone", "2024-03-01", std::nullopt},
        DetectionCase{"CommitHashIsNoBase64", "3f2a9c1e8b7d6a5f4e3d2c1b0a9f8e7d6c5b4a39", std::nullopt},
        DetectionCase{"Base64", "SGVsbG8sIFdvcmxkIQ==", K::Base64},
        DetectionCase{"Base64OverLines", "SGVsbG8sIFdv\ncmxkIQ==", K::Base64},
        DetectionCase{"LettersOnlyAreNoBase64", "HelloWorldAgain", std::nullopt},
        DetectionCase{"Prose", "a sentence with words", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ClipboardDetection, GivesUpOnTextsOverTwoMebibytes) {
    const std::string huge = "{\"a\":\"" + std::string(ClipboardDetection::kMaxBytes, 'x') + "\"}";
    EXPECT_EQ(ClipboardDetection::detect(huge), std::nullopt);
}

}  // namespace clipboard_detection_test
}  // namespace nimbril
