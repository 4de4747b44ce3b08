#include "app/tools/clipboard/clipboard_inspection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/comma_locale.h"

namespace nimbril {
namespace clipboard_inspection_test {

using K = ClipboardKind;

// 1 January 2026, 00:00 UTC: the moment relative times are read against.
constexpr double kNow = 1'767'225'600;

constexpr const char* kToken =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkFkYSJ9.c2lnbmF0dXJl";

// The narrow no-break space ICU puts before the day period.
const std::string kNarrow = "\u202F";

// Token-shaped texts are built from a prefix and filler, so no real-looking key sits in the source.
std::string filled(const std::string& prefix, std::size_t count, const std::string& alphabet = "aB3dE5gH7jK9mN2p") {
    std::string text = prefix;
    for (std::size_t i = 0; i < count; ++i) text.push_back(alphabet[i % alphabet.size()]);
    return text;
}

struct InspectionCase {
    std::string name;
    std::string text;
    std::optional<ClipboardKind> kind;
    bool isPrivate;
    std::optional<std::string> readout;
    std::string timeZone = "UTC";
    std::string locale = "en_US";
};

class ClipboardInspectionTable : public ::testing::TestWithParam<InspectionCase> {};

TEST_P(ClipboardInspectionTable, KindPrivacyAndReading) {
    const InspectionCase& c = GetParam();
    const auto inspection = ClipboardInspection::inspect(c.text, kNow, c.timeZone, c.locale);
    EXPECT_EQ(inspection.detectedKind, c.kind) << c.text;
    EXPECT_EQ(inspection.looksPrivate, c.isPrivate) << c.text;
    EXPECT_EQ(inspection.readout, c.readout) << c.text;
    EXPECT_EQ(inspection.byteCount, c.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ClipboardInspectionTable,
    ::testing::Values(
        InspectionCase{"Empty", "", std::nullopt, false, std::nullopt},
        InspectionCase{"Blanks", "  \n\t ", std::nullopt, false, std::nullopt},
        // cURL first, whatever the command holds.
        InspectionCase{"CurlWithJsonBody", "curl -X POST https://a.b/c -d '{\"a\":1}'", K::Curl, false, "POST a.b"},
        InspectionCase{"CurlReadsMethodAndHost", "curl -X POST https://a.b/c\n", K::Curl, false, "POST a.b"},
        InspectionCase{"CurlWithoutSchemeIsCompleted", "curl api.example.com/v1", K::Curl, false,
                       "GET api.example.com"},
        InspectionCase{"CurlWithABodyPosts", "curl https://x.io -d a=1", K::Curl, false, "POST x.io"},
        InspectionCase{"CurlExe", "curl.exe https://x.io", K::Curl, false, "GET x.io"},
        InspectionCase{"CurlWithoutAddressHasNoReading", "curl -X GET", K::Curl, false, std::nullopt},
        InspectionCase{"CurlWithAnUnclosedQuote", "curl 'https://x.io", K::Curl, false, std::nullopt},
        InspectionCase{"CurlWithABearer", "curl -H 'Authorization: Bearer abcdefghijklmnopqrstuv' https://x.io",
                       K::Curl, true, std::nullopt},
        InspectionCase{"CurlAloneIsNoCommand", "curl", std::nullopt, false, std::nullopt},
        // JWT: always private, never read.
        InspectionCase{"Jwt", kToken, K::Jwt, true, std::nullopt},
        // Not tokens, but random-looking enough to stay hidden all the same.
        InspectionCase{"JwtWithoutAlgOrTyp", "eyJraWQiOiJ4In0.eyJzdWIiOiIxIn0.c2ln", std::nullopt, true, std::nullopt},
        InspectionCase{"JwtOfFourParts", std::string(kToken) + ".x", std::nullopt, true, std::nullopt},
        InspectionCase{"JwtWithAShortPayloadPart", "eyJhbGciOiJub25lIn0.e.c2ln", std::nullopt, true, std::nullopt},
        InspectionCase{"JwtWithABadPayload", "eyJhbGciOiJub25lIn0.bm90IGpzb24.c2ln", std::nullopt, true, std::nullopt},
        // JSON.
        InspectionCase{"JsonObject", "{\"a\":1}", K::Json, false, "Object · 1 key"},
        InspectionCase{"PlainJson", R"({"name": "Ada"})", K::Json, false, "Object · 1 key"},
        InspectionCase{"JsonArray", "  [1, 2, 3]\n", K::Json, false, "Array · 3 items"},
        InspectionCase{"JsonEmptyObject", "{}", K::Json, false, "Object · 0 keys"},
        InspectionCase{"JsonTrailingComma", "[1, 2,]", std::nullopt, false, std::nullopt},
        InspectionCase{"JsonWithTextAfter", "{\"a\":1} x", std::nullopt, false, std::nullopt},
        // A lone surrogate reads as U+FFFD; nesting deeper than 100 levels is refused.
        InspectionCase{"JsonLoneSurrogate", R"(["\ud800"])", K::Json, false, "Array · 1 item"},
        InspectionCase{"JsonTooDeep", std::string(101, '[') + std::string(101, ']'), std::nullopt, false, std::nullopt},
        InspectionCase{"JsonAtTheDepthLimit", std::string(100, '[') + std::string(100, ']'), K::Json, false,
                       "Array · 1 item"},
        InspectionCase{"BracketThatIsNoJson", "[not json] http://example.com", std::nullopt, false, std::nullopt},
        InspectionCase{"JsonPassword", R"({"password":"hunter22"})", K::Json, true, std::nullopt},
        InspectionCase{"SecretJsonKeepsItsKind", R"({"client_secret": "abcdefgh"})", K::Json, true, std::nullopt},
        // Addresses.
        InspectionCase{"Https", "https://example.com/path?q=1", K::Url, false, "example.com"},
        InspectionCase{"LocalhostWithPort", "http://localhost:8080/x", K::Url, false, "localhost"},
        InspectionCase{"BracketedIPv6", "http://[::1]:3000/", K::Url, false, "[::1]"},
        InspectionCase{"HostInCapitals", "HTTPS://Example.COM", K::Url, false, "Example.COM"},
        InspectionCase{"HostWithoutDot", "http://intranet/page", std::nullopt, false, std::nullopt},
        InspectionCase{"BareDomain", "example.com", std::nullopt, false, std::nullopt},
        InspectionCase{"FtpIsNoWebAddress", "ftp://example.com/file", std::nullopt, false, std::nullopt},
        InspectionCase{"UrlWithInnerSpace", "https://example.com/a b", std::nullopt, false, std::nullopt},
        InspectionCase{"AddressWithPassword", "https://ada:pw1234@example.com", K::Url, true, std::nullopt},
        InspectionCase{"AddressWithPasswordAndDotlessHost", "https://u:p@h", std::nullopt, true, std::nullopt},
        // UUIDs.
        InspectionCase{"Uuid", "f47ac10b-58cc-4372-a567-0e02b2c3d479", K::Uuid, false, "Version 4 · random"},
        InspectionCase{"UuidInCapitals", "F47AC10B-58CC-4372-A567-0E02B2C3D479", K::Uuid, false, "Version 4 · random"},
        InspectionCase{"UuidInBraces", "{f47ac10b-58cc-4372-a567-0e02b2c3d479}", K::Uuid, false, "Version 4 · random"},
        InspectionCase{"UuidUrn", "urn:uuid:f47ac10b-58cc-4372-a567-0e02b2c3d479", K::Uuid, false,
                       "Version 4 · random"},
        InspectionCase{"UuidVersion1", "123e4567-e89b-12d3-a456-426614174000", K::Uuid, false,
                       "Version 1 · time and node"},
        InspectionCase{"NilUuid", "00000000-0000-0000-0000-000000000000", K::Uuid, false, "The nil UUID"},
        InspectionCase{"MaxUuid", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", K::Uuid, false, "The max UUID"},
        InspectionCase{"UuidWithoutDashesIsNone", "f47ac10b58cc4372a5670e02b2c3d479", std::nullopt, false,
                       std::nullopt},
        // Colours.
        InspectionCase{"HexThree", "#fff", K::Color, false, "#FFF"},
        InspectionCase{"HexFour", "#abcd", K::Color, false, "#ABCD"},
        InspectionCase{"HexSix", " #7c3aed\n", K::Color, false, "#7C3AED"},
        InspectionCase{"HexEight", "#aabbccdd", K::Color, false, "#AABBCCDD"},
        InspectionCase{"HexFiveIsNone", "#abcde", std::nullopt, false, std::nullopt},
        InspectionCase{"RgbFunction", "rgb(255, 0, 0)", K::Color, false, "rgb(255, 0, 0)"},
        InspectionCase{"RgbInCapitals", "RGBA(1,2,3,0.5)", K::Color, false, "RGBA(1,2,3,0.5)"},
        InspectionCase{"OklchFunction", "oklch(70% 0.1 200)", K::Color, false, "oklch(70% 0.1 200)"},
        InspectionCase{"RgbEmpty", "rgb()", std::nullopt, false, std::nullopt},
        InspectionCase{"RgbTwoInside", "rgb(12)", std::nullopt, false, std::nullopt},
        InspectionCase{"RgbSixtyInside", "rgb(" + std::string(60, '1') + ")", K::Color, false,
                       "rgb(" + std::string(60, '1') + ")"},
        InspectionCase{"RgbSixtyOneInside", "rgb(" + std::string(61, '1') + ")", std::nullopt, false, std::nullopt},
        // Times: 10, 13, 16 and 19 digits in [2001, 2100).
        InspectionCase{"UnixSecondsOf2023", "1685577600", K::Timestamp, false, "Jun 1, 2023, 12:00" + kNarrow + "AM"},
        InspectionCase{"UnixSecondsWithAFraction", "1685577600.75", K::Timestamp, false,
                       "Jun 1, 2023, 12:00" + kNarrow + "AM"},
        InspectionCase{"UnixMilliseconds", "1685577600123", K::Timestamp, false, "Jun 1, 2023, 12:00" + kNarrow + "AM"},
        InspectionCase{"UnixMicroseconds", "1685577600123456", K::Timestamp, false,
                       "Jun 1, 2023, 12:00" + kNarrow + "AM"},
        InspectionCase{"UnixNanoseconds", "1685577600123456789", K::Timestamp, false,
                       "Jun 1, 2023, 12:00" + kNarrow + "AM"},
        InspectionCase{"UnixInTheZoneGiven", "1685577600", K::Timestamp, false, "Jun 1, 2023, 2:00" + kNarrow + "AM",
                       "Europe/Berlin"},
        InspectionCase{"UnixInTheLocaleGiven", "1685577600", K::Timestamp, false, "01.06.2023, 02:00", "Europe/Berlin",
                       "de_DE"},
        InspectionCase{"FirstSecondOf2001", "0978307200", K::Timestamp, false, "Jan 1, 2001, 12:00" + kNarrow + "AM"},
        InspectionCase{"LastSecondOf2000", "0978307199", std::nullopt, false, std::nullopt},
        InspectionCase{"NineDigits", "168557760", std::nullopt, false, std::nullopt},
        InspectionCase{"TwelveDigits", "168557760012", std::nullopt, false, std::nullopt},
        InspectionCase{"Year2100", "4102444800", std::nullopt, false, std::nullopt},
        InspectionCase{"LastSecondBefore2100", "4102444799", K::Timestamp, false,
                       "Dec 31, 2099, 11:59" + kNarrow + "PM"},
        InspectionCase{"Year2000InMilliseconds", "0978307199000", std::nullopt, false, std::nullopt},
        InspectionCase{"IsoDateAndTime", "2024-03-01T10:15:30Z", K::Timestamp, false,
                       "Mar 1, 2024, 10:15" + kNarrow + "AM"},
        InspectionCase{"IsoWithOffset", "2024-03-01 10:15:30+02:00", K::Timestamp, false,
                       "Mar 1, 2024, 8:15" + kNarrow + "AM"},
        InspectionCase{"IsoWithoutZoneReadsInTheGivenOne", "2024-03-01T10:15:30", K::Timestamp, false,
                       "Mar 1, 2024, 10:15" + kNarrow + "AM", "Europe/Berlin"},
        InspectionCase{"IsoDateAlone", "2024-03-01", std::nullopt, false, std::nullopt},
        InspectionCase{"IsoBefore1970", "1969-12-31 23:59:59Z", std::nullopt, false, std::nullopt},
        InspectionCase{"IsoOfTheYear2100", "2100-01-01 00:00:00Z", std::nullopt, false, std::nullopt},
        // Base64 and what is not.
        // Base64 is the one kind a random-looking token may have.
        InspectionCase{"Base64", "SGVsbG8sIFdvcmxkIQ==", K::Base64, true, std::nullopt},
        InspectionCase{"Base64OverLines", "SGVsbG8sIFdv\ncmxkIQ==", K::Base64, false, std::nullopt},
        InspectionCase{"CommitHash", "3f2a9c1e8b7d6a5f4e3d2c1b0a9f8e7d6c5b4a39", std::nullopt, false, std::nullopt},
        InspectionCase{"LettersOnlyAreNoBase64", "HelloWorldAgain", std::nullopt, false, std::nullopt},
        InspectionCase{"Prose", "a sentence with words", std::nullopt, false, std::nullopt},
        // Secrets of no kind.
        InspectionCase{"EnvToken", "GITHUB_TOKEN=abcd1234", std::nullopt, true, std::nullopt},
        InspectionCase{"PemPrivateKey", "-----BEGIN PRIVATE KEY-----\nMIIEvQ\n-----END PRIVATE KEY-----", std::nullopt,
                       true, std::nullopt},
        InspectionCase{"AuthorizationLine", "Authorization: Basic YWRhOmxvdmVsYWNl", std::nullopt, true, std::nullopt},
        InspectionCase{"BearerSixteen", "Bearer abcdefghijklmnop", std::nullopt, true, std::nullopt},
        InspectionCase{"BearerFifteen", "Bearer abcdefghijklmno", std::nullopt, false, std::nullopt},
        InspectionCase{"KeyWithoutKind", "my key " + filled("sk_live_", 24), std::nullopt, true, std::nullopt},
        // Random tokens.
        InspectionCase{"RandomThreeClasses", "aB3xY9kLmN2pQ7", std::nullopt, true, std::nullopt},
        InspectionCase{"RandomTwelve", "aB3xY9kLmN2p", std::nullopt, true, std::nullopt},
        InspectionCase{"RandomEleven", "aB3xY9kLmN2", std::nullopt, false, std::nullopt},
        InspectionCase{"RandomLowerAndDigits24", "k3j9x2m7q8w1z5v4b6n0p2r8", std::nullopt, true, std::nullopt},
        InspectionCase{"LowerAndDigitsTooShort", "k3j9x2m7q8w1z5v4b6n0", std::nullopt, false, std::nullopt},
        InspectionCase{"LettersOnly", "abcdefghijKLMNOPqrst", std::nullopt, false, std::nullopt},
        InspectionCase{"Path", "/usr/local/bin/Tool42", std::nullopt, false, std::nullopt},
        InspectionCase{"EmailLike", "Ada.Lovelace42@example.com", std::nullopt, false, std::nullopt},
        InspectionCase{"DottedWords", "com.Example.MyApplication", std::nullopt, false, std::nullopt},
        InspectionCase{"TooLongForAToken", filled("", 513), std::nullopt, false, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ClipboardInspection, ByteCountIsOfTheUntrimmedText) {
    const std::string text = "  {\"a\":1}\n";
    EXPECT_EQ(ClipboardInspection::inspect(text, kNow, "UTC", "en_US").byteCount, 10u);
}

TEST(ClipboardInspection, GivesUpOnTextsOverTwoMebibytesBeforeParsing) {
    const std::string huge = "{\"a\":\"" + std::string(2'097'152, 'x') + "\"}";
    const auto inspection = ClipboardInspection::inspect(huge, kNow, "UTC", "en_US");
    EXPECT_EQ(inspection.detectedKind, std::nullopt);
    EXPECT_EQ(inspection.readout, std::nullopt);
    EXPECT_EQ(inspection.byteCount, huge.size());
    // Blanks around a text of just 2 MiB do not count.
    const std::string fits = "\n" + std::string("[\"") + std::string(2'097'148, 'x') + "\"]\n";
    EXPECT_EQ(ClipboardInspection::inspect(fits, kNow, "UTC", "en_US").detectedKind, K::Json);
}

// Numbers copied from outside are read the same under a locale whose decimal mark is a comma.
TEST(ClipboardInspection, ReadsTimesTheSameUnderADecimalCommaLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    for (const char* text : {"1685577600.75", "1685577600123.5"}) {
        const auto inspection = ClipboardInspection::inspect(text, kNow, "UTC", "en_US");
        EXPECT_EQ(inspection.detectedKind, K::Timestamp) << text;
        EXPECT_EQ(inspection.readout, "Jun 1, 2023, 12:00" + kNarrow + "AM") << text;
    }
    EXPECT_EQ(ClipboardInspection::inspect("1685577600,75", kNow, "UTC", "en_US").detectedKind, std::nullopt);
}

// Inspection may run on any thread: threads reading every kind at once each get the answer one
// thread gets alone.
TEST(ClipboardInspection, ThreadsInspectAtOnce) {
    const std::vector<std::string> texts = {"curl -X POST https://a.b/c",
                                            kToken,
                                            "{\"a\":1}",
                                            "http://localhost:8080/x",
                                            "f47ac10b-58cc-4372-a567-0e02b2c3d479",
                                            "#fff",
                                            "1685577600",
                                            "2024-03-01T10:15:30",
                                            "SGVsbG8sIFdvcmxkIQ==",
                                            "GITHUB_TOKEN=abcd1234"};
    std::vector<ClipboardInspection> alone;
    for (const std::string& text : texts)
        alone.push_back(ClipboardInspection::inspect(text, kNow, "Europe/Berlin", "en_US"));
    ASSERT_EQ(alone[6].readout, "Jun 1, 2023, 2:00" + kNarrow + "AM");
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round)
                for (std::size_t i = 0; i < texts.size(); ++i)
                    if (ClipboardInspection::inspect(texts[i], kNow, "Europe/Berlin", "en_US") != alone[i]) ++wrong;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace clipboard_inspection_test
}  // namespace nimbril
