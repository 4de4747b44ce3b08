#include "app/base/base64.h"
#include "app/platform/clock.h"
#include "app/tools/json/json_parser.h"
#include "app/tools/jwt/jwt_decoder.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/time/relative_time.h"

#include "tests/support/wall_clock.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace jwt_tool_test {

constexpr double kNow = 1790412067;  // 2026-09-26T08:41:07Z

const char* const kSample =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
    "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
    "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";

std::string part(const std::string& json) { return base64UrlEncodeUnpadded(json); }
std::string token(const std::string& header, const std::string& payload, const std::string& signature = "c2ln") {
    return part(header) + "." + part(payload) + "." + signature;
}

ToolBlock heading(std::string text) { return {ToolBlock::Heading{std::move(text)}}; }
ToolBlock table(std::vector<ToolPair> rows) { return {ToolBlock::Table{std::move(rows)}}; }
ToolBlock code(std::string text) { return {ToolBlock::Code{std::move(text), std::nullopt}}; }

// A time claim as the payload table shows it: the medium date and short time in the zone, then
// how far it is from kNow.
std::string described(double seconds) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kShort, icu::Locale("en_US")));
    format->adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    icu::UnicodeString out;
    format->format(seconds * 1000, out);
    std::string text;
    out.toUTF8String(text);
    return text + " · " + RelativeTime::phrase(seconds, kNow, "en_US");
}

std::vector<ToolBlock> blocks(const std::string& text) { return JWTTool::blocks(text, kNow, "en_US", "UTC"); }

std::vector<ToolBlock> sampleAnswer() {
    return {ToolBlock::status("No expiry", Tone::Neutral),
            heading("Header"),
            table({{"alg", "HS256"}, {"typ", "JWT"}}),
            heading("Payload"),
            table({{"sub", "1234567890"}, {"name", "John Doe"}, {"iat", described(1516239022)}}),
            heading("Signature · not verified"),
            code("SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c")};
}

TEST(JWTTool, TheSampleTokenShowsItsHeaderClaimsAndSignature) {
    EXPECT_EQ(blocks(kSample), sampleAnswer());
    ASSERT_NE(described(1516239022).find("Jan 18, 2018"), std::string::npos) << described(1516239022);
    EXPECT_TRUE(described(1516239022).ends_with(" · 9 years ago")) << described(1516239022);
}

TEST(JWTTool, HowItWasCopiedDoesNotMatter) {
    const std::string sample = kSample;
    const std::string half = sample.substr(0, 40);
    const std::string rest = sample.substr(40);
    for (const std::string& pasted :
         {"Authorization: Bearer " + sample, "authorization:\tbearer " + sample, "bearer " + sample, "BEARER " + sample,
          "\"" + sample + "\"", "'" + sample + "'", "`" + sample + "`", "  \n" + half + "\n  " + rest + " \n",
          half + " \t" + rest, "Authorization: \"" + sample + "\""}) {
        EXPECT_EQ(JWTDecoder::clean(pasted), sample) << pasted;
        EXPECT_EQ(blocks(pasted), sampleAnswer()) << pasted;
    }
}

struct FailureCase {
    const char* name;
    std::string text;
    const char* message;
};

class JWTFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(JWTFailures, AnswerOnlyTheCriticalSentence) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(blocks(c.text), std::vector<ToolBlock>{ToolBlock::status(c.message, Tone::Critical)});
    const auto decoded = JWTDecoder::decode(c.text);
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error().message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JWTFailures,
    ::testing::Values(
        FailureCase{"one_part", "banana", "Not a JWT: expected three parts separated by dots, found 1"},
        FailureCase{"two_parts", part("{}") + ".e30", "Not a JWT: expected three parts separated by dots, found 2"},
        FailureCase{"four_parts", "a.b.c.d", "Not a JWT: expected three parts separated by dots, found 4"},
        FailureCase{"six_parts", "a.b.c.d.e.f", "Not a JWT: expected three parts separated by dots, found 6"},
        FailureCase{"header_one_character", "a..b", "The header isn’t Base64URL, so this isn’t a JWT"},
        FailureCase{"header_not_base64", "e$J9.e30.x", "The header isn’t Base64URL, so this isn’t a JWT"},
        FailureCase{"header_empty", ".e30.x", "The header isn’t a JSON object, so this isn’t a JWT"},
        FailureCase{"header_array", token("[1]", "{}"), "The header isn’t a JSON object, so this isn’t a JWT"},
        FailureCase{"header_not_json", token("hello", "{}"), "The header isn’t a JSON object, so this isn’t a JWT"},
        FailureCase{"payload_one_character", part("{}") + ".a.x", "The payload isn’t valid Base64URL"},
        FailureCase{"payload_not_json", token("{}", "{\"a\":"), "The payload isn’t JSON"},
        FailureCase{"encrypted_bad_header", "a.b.c.d.e", "The header isn’t Base64URL, so this isn’t a JWT"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    std::string text;
    std::vector<ToolBlock> expected;
};

class JWTAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(JWTAnswers, ShowWhatTheTokenHolds) { EXPECT_EQ(blocks(GetParam().text), GetParam().expected); }

const char* const kHS256 = R"({"alg":"HS256"})";

INSTANTIATE_TEST_SUITE_P(
    Table, JWTAnswers,
    ::testing::Values(
        AnswerCase{"blank", " \n\t ", {}},
        AnswerCase{"empty_object",
                   token(kHS256, "{}"),
                   {ToolBlock::status("No expiry", Tone::Neutral), heading("Header"), table({{"alg", "HS256"}}),
                    heading("Payload"), ToolBlock{ToolBlock::Text{"No claims"}}, heading("Signature · not verified"),
                    code("c2ln")}},
        AnswerCase{"array_payload",
                   token(kHS256, "[1, 2]", ""),
                   {ToolBlock::status("No expiry", Tone::Neutral), heading("Header"), table({{"alg", "HS256"}}),
                    heading("Payload"), table({{"Value", "[1,2]"}})}},
        AnswerCase{"encrypted",
                   part(R"({"alg":"RSA-OAEP","enc":"A256GCM"})") + ".!!.not base64.x.",
                   {ToolBlock::status("Encrypted token (JWE): only its header can be read", Tone::Neutral),
                    heading("Header"), table({{"alg", "RSA-OAEP"}, {"enc", "A256GCM"}})}},
        AnswerCase{"expired",
                   token(kHS256, R"({"exp":1790408467})"),
                   {ToolBlock::status("Expired 1 hour ago", Tone::Critical), heading("Header"),
                    table({{"alg", "HS256"}}), heading("Payload"), table({{"exp", described(1790408467)}}),
                    heading("Signature · not verified"), code("c2ln")}},
        AnswerCase{"expires",
                   token(kHS256, R"({"exp":1790671267})"),
                   {ToolBlock::status("Expires in 3 days", Tone::Neutral), heading("Header"), table({{"alg", "HS256"}}),
                    heading("Payload"), table({{"exp", described(1790671267)}}), heading("Signature · not verified"),
                    code("c2ln")}},
        AnswerCase{"not_yet_valid",
                   token(kHS256, R"({"exp":1,"nbf":1790412068})"),
                   {ToolBlock::status("Not valid yet · starts in 1 second", Tone::Warning), heading("Header"),
                    table({{"alg", "HS256"}}), heading("Payload"),
                    table({{"exp", described(1)}, {"nbf", described(1790412068)}}), heading("Signature · not verified"),
                    code("c2ln")}},
        AnswerCase{"values_as_they_are",
                   token(R"({"alg":"none","exp":1790408467})",
                         R"({"iat":"1700000000","aud":["a", "b"],"admin":true,"n":1.50,"x":null,"o":{"k": 1}})", ""),
                   {ToolBlock::status("No expiry", Tone::Neutral), heading("Header"),
                    table({{"alg", "none"}, {"exp", "1790408467"}}), heading("Payload"),
                    table({{"iat", "1700000000"},
                           {"aud", R"(["a","b"])"},
                           {"admin", "true"},
                           {"n", "1.50"},
                           {"x", "null"},
                           {"o", R"({"k":1})"}})}}),
    [](const auto& info) { return std::string(info.param.name); });

JSONNode json(const char* text) { return JSONParser(text).parseDocument().value(); }

TEST(JWTDecoder, StatusComparesExactlyWithNow) {
    struct Case {
        const char* payload;
        JWTDecoder::Status status;
    };
    const Case cases[] = {
        {R"({"exp":1790412067})", {"Expired now", Tone::Critical}},
        {R"({"exp":1790412067.5})", {"Expires now", Tone::Neutral}},
        {R"({"exp":"1790412067"})", {"No expiry", Tone::Neutral}},
        {R"({"exp":1e999})", {"No expiry", Tone::Neutral}},
        {R"({"exp":1e308})", {"Expires in 3.17E300 years", Tone::Neutral}},
        {R"({"exp":-1e308})", {"Expired 3.17E300 years ago", Tone::Critical}},
        {R"({"nbf":1e308,"exp":1e308})", {"Not valid yet · starts in 3.17E300 years", Tone::Warning}},
        {R"({"nbf":1790412067,"exp":1790412068})", {"Expires in 1 second", Tone::Neutral}},
        {R"({"nbf":"1790412099","exp":1})", {"Expired 57 years ago", Tone::Critical}},
        {R"({"exp":1,"exp":1790671267})", {"Expired 57 years ago", Tone::Critical}},
        {R"({"iat":1})", {"No expiry", Tone::Neutral}},
        {"[1]", {"No expiry", Tone::Neutral}},
        {"7", {"No expiry", Tone::Neutral}},
    };
    for (const Case& c : cases) {
        const JSONNode payload = json(c.payload);
        EXPECT_EQ(JWTDecoder::status(&payload, kNow, "en_US"), c.status) << c.payload;
    }
    EXPECT_EQ(JWTDecoder::status(nullptr, kNow, "en_US"), (JWTDecoder::Status{"No expiry", Tone::Neutral}));
}

// A time claim beyond the year 9999 either way is no date to write: the distance alone says it,
// in a short phrase.
TEST(JWTTool, FarTimeClaimsReadAsAShortDistance) {
    struct Case {
        const char* payload;
        std::string shown;
    };
    const Case cases[] = {
        {R"({"exp":1e308})", "in 3.17E300 years"},
        {R"({"exp":-1e308})", "3.17E300 years ago"},
        {R"({"iat":253402300800})", "in 7,979 years"},
        {R"({"iat":253402300799})", described(253402300799)},
    };
    for (const Case& c : cases) {
        const std::vector<ToolBlock> answer = blocks(token(kHS256, c.payload));
        ASSERT_GE(answer.size(), 5u) << c.payload;
        const auto* claims = answer[4].as<ToolBlock::Table>();
        ASSERT_NE(claims, nullptr) << c.payload;
        ASSERT_EQ(claims->rows.size(), 1u) << c.payload;
        EXPECT_EQ(claims->rows[0].value, c.shown) << c.payload;
        EXPECT_LT(answer[0].as<ToolBlock::Status>()->text.size(), 60u) << c.payload;
    }
}

TEST(JWTDecoder, DecodesPaddedPartsAndKeepsAnEmptySignature) {
    const char* const header = R"({"alg":"none"})";
    const std::string padded = base64Encode(header);
    ASSERT_TRUE(padded.ends_with("="));
    const auto decoded = JWTDecoder::decode(padded + "." + part("{}") + ".");
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value().header, json(header));
    EXPECT_EQ(decoded.value().payload, json("{}"));
    EXPECT_EQ(decoded.value().signature, "");
    EXPECT_FALSE(decoded.value().encrypted);
    // Bytes that are not UTF-8 become U+FFFD inside the JSON text.
    const auto replaced = JWTDecoder::decode(part("{}") + "." + part("\"\xFF\"") + ".s");
    ASSERT_TRUE(replaced.ok());
    EXPECT_EQ(replaced.value().payload->text(), "\uFFFD");
}

TEST(JWTTool, RunAnswersAtTheClocksMomentAndDeclaresItsField) {
    const testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US") << "the run speaks the current locale";
    ManualClock clock(kNow);
    JWTTool tool({.clock = clock});
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("live", ToolValues{{{"token", ToolValue::text(token(kHS256, R"({"exp":1790415667})"))}}}, {},
             [&](Result<std::vector<ToolBlock>, ToolError> a) { answer = std::move(a); });
    ASSERT_TRUE(answer && answer->ok());
    ASSERT_FALSE(answer->value().empty());
    EXPECT_EQ(answer->value().front(), ToolBlock::status("Expires in 1 hour", Tone::Neutral));

    const ToolDescriptor d = JWTTool::declaration();
    EXPECT_EQ(d.id, "tool.jwt");
    EXPECT_EQ(d.icon, "key.horizontal");
    EXPECT_EQ(d.summary, "Decode a JSON Web Token’s header and claims");
    EXPECT_EQ(d.clipboardKinds, std::vector<ClipboardKind>{ClipboardKind::Jwt});
    ASSERT_EQ(d.fields.size(), 1u);
    EXPECT_EQ(d.fields[0].kind, (ToolFieldKind{ToolFieldKind::Code{"jwt"}}));
    EXPECT_EQ(d.fields[0].placeholder, "Paste a JWT (eyJ…)");
    EXPECT_TRUE(d.actions.empty());
}

}  // namespace jwt_tool_test
}  // namespace nimbril
