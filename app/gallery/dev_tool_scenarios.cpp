#include "app/gallery/dev_tool_scenarios.h"

#include "app/base/ascii.h"

#include <unicode/timezone.h>

#include <cmath>
#include <memory>

#include "app/base/file_url.h"
#include "app/gallery/dev_tool_fixtures.h"
#include "app/gallery/tool_scene.h"
#include "app/tools/codecs/encode_tool.h"
#include "app/tools/cron/cron_tool.h"
#include "app/tools/files/file_report.h"
#include "app/tools/hash/digests.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/http/curl_command.h"
#include "app/tools/http/http_request_builder.h"
#include "app/tools/http/http_result.h"
#include "app/tools/http/http_tool.h"
#include "app/tools/json/json_tool.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/regex/regex_tool.h"
#include "app/tools/time/timestamp_tool.h"
#include "app/tools/uuid/identifiers.h"
#include "app/tools/uuid/uuid_tool.h"

namespace nimbril::DevToolScenarios {
namespace {

using V = ToolValue;

constexpr const char* kDocument =
    "{\"id\":4821,\"name\":\"Ada Lovelace\",\"email\":\"ada@acme-demo.dev\",\"verified\":true,\"manager\":null,"
    "\"address\":{\"city\":\"London\",\"postcode\":\"N1 9GU\"},\"orders\":[{\"id\":\"ord_1\",\"total\":42.5,"
    "\"items\":3},{\"id\":\"ord_2\",\"total\":18,\"items\":1,\"coupon\":\"AUTUMN\"}]}";
constexpr const char* kBrokenDocument =
    "{\n  \"name\": \"Ada\",\n  \"roles\": [\"admin\", \"dev\",],\n  \"active\": true }";
constexpr const char* kRegexText = "Reach ada@lovelace.com or grace.hopper@navy.com,\nnot alan@turing.org.";
// The Base64 of "ada.lovelace@example.com:purple-otter-lantern" (60 characters).
constexpr const char* kCredential = "YWRhLmxvdmVsYWNlQGV4YW1wbGUuY29tOnB1cnBsZS1vdHRlci1sYW50ZXJu";
// A 70-byte PNG of one pixel, red 0, green 255, blue 0, alpha 127, in Base64 (96 characters).
constexpr const char* kPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNg+M9QDwADgQF/e5IkGQAAAABJRU5ErkJggg==";
// The SHA-256 of "hello", which the download is not.
constexpr const char* kOtherDigest = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";

ToolValues values(std::map<std::string, ToolValue> entries) { return ToolValues{std::move(entries)}; }

Scenario scene(std::string name, std::string tool, ToolValues fields = {}, std::vector<ToolBlock> answer = {}) {
    return toolScene(std::move(name), tray(), std::move(tool), std::move(fields), std::move(answer));
}

std::string wholeNumber(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

ToolValues withURL(ToolValues fields, std::string url) {
    fields.values["url"] = V::text(std::move(url));
    return fields;
}

void httpScenes(std::vector<Scenario>& list) {
    const ToolValues posted = HTTPTool::values(DevToolFixtures::request(), {});
    list.push_back(scene("D10-http-empty", "tool.http"));
    list.push_back(scene("D11-http-created", "tool.http", posted, DevToolFixtures::createdResponse()));
    const HTTPDraft missing{"GET", "https://api.acme-demo.dev/v1/users/usr_404", {}, "", {}};
    const ToolValues notFound = HTTPTool::values(missing, {});
    list.push_back(
        scene("D12-http-not-found", "tool.http", notFound,
              HTTPResult::blocks(404, {{"Content-Type", "application/json"}, {"Content-Length", "61"}},
                                 "{\"error\":{\"code\":\"not_found\",\"message\":\"No such user: usr_404\"}}", false,
                                 0.061, missing.url, std::nullopt)));
    const std::string local = "http://localhost:3000/health";
    const ToolValues refused = withURL(notFound, local);
    list.push_back(
        scene("D13-http-connection-refused", "tool.http", refused,
              {ToolBlock::status(HTTPResult::message(HttpError::cannotConnect, "", local), Tone::Critical)}));
    const std::string slow = "https://slow.acme-demo.dev/report";
    const ToolValues waited = withURL(refused, slow);
    list.push_back(scene("D14-http-timeout", "tool.http", waited,
                         {ToolBlock::status(HTTPResult::message(HttpError::timeout, "", slow), Tone::Critical)}));
    const std::string ftp = "ftp://files.acme-demo.dev/dump.sql";
    const auto checked = HTTPRequestBuilder::url(ftp);
    list.push_back(scene("D15-http-bad-scheme", "tool.http", withURL(waited, ftp),
                         {ToolBlock::status(checked.ok() ? std::string() : checked.error().message, Tone::Critical)}));
    list.push_back(scene("D16-http-copied-curl", "tool.http", posted,
                         {ToolBlock::status("Copied as cURL", Tone::Positive),
                          ToolBlock{ToolBlock::Code{CurlCommand::make(DevToolFixtures::request()), "shell"}}}));
}

void jsonScenes(std::vector<Scenario>& list) {
    using Mode = JSONTool::Mode;
    list.push_back(scene("D20-json-empty", "tool.json"));
    list.push_back(scene("D21-json-format", "tool.json", values({{"input", V::text(kDocument)}}),
                         JSONTool::blocks(kDocument, Mode::format, "")));
    list.push_back(scene("D22-json-error", "tool.json", values({{"input", V::text(kBrokenDocument)}}),
                         JSONTool::blocks(kBrokenDocument, Mode::format, "")));
    list.push_back(scene("D23-json-typescript", "tool.json",
                         values({{"input", V::text(kDocument)}, {"mode", V::choice("typescript")}}),
                         JSONTool::blocks(kDocument, Mode::typescript, "")));
    list.push_back(scene("D24-json-path", "tool.json",
                         values({{"input", V::text(kDocument)}, {"path", V::text("$.orders[*].total")}}),
                         JSONTool::blocks(kDocument, Mode::format, "$.orders[*].total")));
    // A formatted document being minified.
    std::string formatted = kDocument;
    for (const ToolBlock& block : JSONTool::blocks(kDocument, Mode::format, ""))
        if (const auto* code = block.as<ToolBlock::Code>()) {
            formatted = code->text;
            break;
        }
    list.push_back(scene("D25-json-minify", "tool.json",
                         values({{"input", V::text(formatted)}, {"mode", V::choice("minify")}}),
                         JSONTool::blocks(formatted, Mode::minify, "")));
}

void jwtScenes(std::vector<Scenario>& list, double now) {
    const auto token = [&](const char* name, const std::string& text) {
        list.push_back(scene(name, "tool.jwt", values({{"token", V::text(text)}}), JWTTool::blocks(text, now, "", "")));
    };
    token("D30-jwt-valid", DevToolFixtures::jwt(now - 3600, now + 7200));
    token("D31-jwt-expired", DevToolFixtures::jwt(now - 345600, now - 259200));
    // The Base64url of {"alg":"HS256"}, a dot and words: no claims part that decodes.
    token("D32-jwt-invalid", "eyJhbGciOiJIUzI1NiJ9.not-a-token");
}

void encodeScenes(std::vector<Scenario>& list) {
    using TextCodec::Direction;
    using TextCodec::Format;
    list.push_back(scene("D40-encode-base64-auto", "tool.encode", values({{"input", V::text(kCredential)}}),
                         EncodeTool::blocks(kCredential, Format::base64, Direction::automatic)));
    const char* query = "q=notch apps & sort=stars/desc";
    list.push_back(scene("D41-encode-url", "tool.encode",
                         values({{"input", V::text(query)}, {"format", V::choice("url")}}),
                         EncodeTool::blocks(query, Format::url, Direction::automatic)));
    list.push_back(scene("D42-encode-binary", "tool.encode", values({{"input", V::text(kPicture)}}),
                         EncodeTool::blocks(kPicture, Format::base64, Direction::automatic)));
    const char* broken = "SGVsbG8#d29ybGQ=";
    list.push_back(scene("D43-encode-error", "tool.encode",
                         values({{"input", V::text(broken)}, {"direction", V::choice("decode")}}),
                         EncodeTool::blocks(broken, Format::base64, Direction::decode)));
}

std::string upper(std::string text) { return asciiUppercased(text); }

void hashScenes(std::vector<Scenario>& list, const std::optional<std::string>& temporaryRoot) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    list.push_back(scene("D50-hash-text", "tool.hash", values({{"text", V::text(sentence)}}),
                         HashTool::blocks(Digests::of(sentence), HashTool::textSource(sentence.size()), "")));

    const std::filesystem::path file = DevToolFixtures::downloadFile(temporaryRoot);
    auto read = Digests::ofFile(file, HashTool::kChunkSize);
    const Digests::Result digests = read.ok() ? read.value() : Digests::of("");
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const std::string source =
        file.filename().string() + " · " + fileSizeText(error ? 0 : static_cast<std::int64_t>(size));
    const std::string expected = "sha256:" + upper(digests.sha256);
    const V files = V::files({fileAddressOf(file)});
    list.push_back(scene("D51-hash-file-match", "tool.hash", values({{"file", files}, {"expected", V::text(expected)}}),
                         HashTool::blocks(digests, source, expected)));
    list.push_back(scene("D52-hash-mismatch", "tool.hash",
                         values({{"file", files}, {"expected", V::text(kOtherDigest)}}),
                         HashTool::blocks(digests, source, kOtherDigest)));
}

// One identifier's random bytes: the low byte of one draw each.
Identifiers::Bytes drawn(DevToolFixtures::SeededGenerator& generator) {
    Identifiers::Bytes bytes{};
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator.next() & 0xFF);
    return bytes;
}

void uuidScenes(std::vector<Scenario>& list, double now) {
    DevToolFixtures::SeededGenerator generator(7);
    std::vector<std::string> made;
    for (int i = 0; i < 5; ++i) made.push_back(Identifiers::uuidV7(now + i / 1000.0, drawn(generator)));
    list.push_back(scene("D60-uuid-generate", "tool.uuid", values({{"kind", V::choice("v7")}, {"count", V::number(5)}}),
                         UUIDTool::generatedBlocks(made, Identifiers::Kind::v7, false)));
    const std::string older = Identifiers::uuidV7(now - 172800, drawn(generator));
    list.push_back(scene("D61-uuid-inspect", "tool.uuid", values({{"inspect", V::text(older)}}),
                         UUIDTool::inspectionBlocks(older, now, "", "")));
}

void timestampScenes(std::vector<Scenario>& list, double now) {
    const auto stamp = [&](const char* name, const std::string& text) {
        list.push_back(scene(name, "tool.timestamp", values({{"input", V::text(text)}}),
                             TimestampTool::blocks(text, now, "", "")));
    };
    stamp("D70-timestamp-seconds", wholeNumber(now - 10800));
    stamp("D71-timestamp-ms", wholeNumber((now + 1036800) * 1000));
    // No value, but the tool's answer for an empty field at now.
    list.push_back(scene("D72-timestamp-now", "tool.timestamp", {}, TimestampTool::blocks("", now, "", "")));
    stamp("D73-timestamp-error", "next thursdayish");
}

void regexScenes(std::vector<Scenario>& list) {
    RegexTester::Flags flags;
    flags.multiline = true;
    const auto search = [&](const char* name, const char* pattern) {
        list.push_back(scene(name, "tool.regex", values({{"pattern", V::text(pattern)}, {"text", V::text(kRegexText)}}),
                             RegexTool::blocks(pattern, flags, kRegexText)));
    };
    search("D80-regex-matches", "(?<user>[\\w.]+)@(?<domain>[\\w-]+)\\.com");
    search("D81-regex-error", "(\\d+-(\\w+)");
    list.push_back(scene("D82-regex-empty", "tool.regex"));
}

void cronScenes(std::vector<Scenario>& list, double now) {
    const std::unique_ptr<icu::TimeZone> here(icu::TimeZone::createDefault());
    const std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("Etc/UTC"));
    const auto cron = [&](const char* name, const char* expression, bool inUTC) {
        ToolValues fields = values({{"expression", V::text(expression)}});
        if (inUTC) fields.values["zone"] = V::choice("utc");
        list.push_back(
            scene(name, "tool.cron", std::move(fields), CronTool::blocks(expression, now, inUTC ? *utc : *here, "")));
    };
    cron("D90-cron-window", "*/15 9-17 * * 1-5", false);
    cron("D91-cron-monthly-utc", "30 2 1 * *", true);
    cron("D92-cron-error", "0 0 * * * *", false);
    cron("D93-cron-never", "0 0 30 2 *", false);
}

}  // namespace

const std::vector<std::string>& tray() {
    static const std::vector<std::string> tools = {"tool.http",      "tool.json", "tool.jwt",  "tool.encode",
                                                   "tool.timestamp", "tool.hash", "tool.regex"};
    return tools;
}

std::vector<Scenario> build(double now, const std::optional<std::string>& temporaryRoot) {
    std::vector<Scenario> list;
    httpScenes(list);
    jsonScenes(list);
    jwtScenes(list, now);
    encodeScenes(list);
    hashScenes(list, temporaryRoot);
    uuidScenes(list, now);
    timestampScenes(list, now);
    regexScenes(list);
    cronScenes(list, now);
    return list;
}

}  // namespace nimbril::DevToolScenarios
