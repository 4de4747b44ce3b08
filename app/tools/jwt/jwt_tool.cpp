#include "app/tools/jwt/jwt_tool.h"

#include <algorithm>
#include <cmath>

#include <unicode/datefmt.h>

#include "app/base/text_trim.h"
#include "app/platform/clock.h"
#include "app/tools/json/json_document.h"
#include "app/tools/jwt/jwt_decoder.h"
#include "app/tools/time/date_texts.h"
#include "app/tools/time/relative_time.h"

namespace nimbril {
namespace jwt_tool_parts {
namespace {

std::string minified(const JSONNode& node) {
    std::string out;
    JSONDocument::write(node, out, std::nullopt);
    return out;
}

bool isTimeClaim(std::string_view key) {
    return std::find(JWTDecoder::timeClaims.begin(), JWTDecoder::timeClaims.end(), key) != JWTDecoder::timeClaims.end();
}

ToolBlock heading(std::string text) { return {ToolBlock::Heading{std::move(text)}}; }

}  // namespace
}  // namespace jwt_tool_parts

std::string JWTDates::describe(double seconds) const {
    // Beyond the years a date is written in, the distance alone says it.
    if (!(std::fabs(seconds) < DateTexts::kFarthestSeconds)) return RelativeTime::phrase(seconds, now, locale);
    return DateTexts::styled(seconds, icu::DateFormat::kMedium, icu::DateFormat::kShort, timeZone, locale) + " · " +
           RelativeTime::phrase(seconds, now, locale);
}

JWTTool::JWTTool(const Ports& ports) : m_descriptor(declaration()), m_clock(ports.clock) {}

ToolDescriptor JWTTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.jwt";
    d.title = "JWT";
    d.icon = "key.horizontal";
    d.summary = "Decode a JSON Web Token’s header and claims";
    d.category = ToolCategory::developer;
    d.live = true;
    d.remembersInputs = true;
    d.clipboardKinds = {ClipboardKind::Jwt};
    ToolField token;
    token.id = "token";
    token.kind = {ToolFieldKind::Code{"jwt"}};
    token.placeholder = "Paste a JWT (eyJ…)";
    d.fields = {std::move(token)};
    return d;
}

std::vector<ToolPair> JWTTool::rows(const JSONNode& node, const std::optional<JWTDates>& dates) {
    if (!node.isObject()) return {{"Value", jwt_tool_parts::minified(node)}};
    std::vector<ToolPair> out;
    for (const JSONMember& member : node.members()) {
        std::string value;
        const std::optional<double> seconds =
            dates && jwt_tool_parts::isTimeClaim(member.key) ? JWTDecoder::seconds(member.value) : std::nullopt;
        if (seconds)
            value = dates->describe(*seconds);
        else if (member.value.kind() == JSONNode::Kind::string)
            value = member.value.text();
        else
            value = jwt_tool_parts::minified(member.value);
        out.push_back({member.key, std::move(value)});
    }
    return out;
}

std::vector<ToolBlock> JWTTool::blocks(std::string_view text, double now, std::string_view locale,
                                       std::string_view timeZone) {
    using jwt_tool_parts::heading;
    if (trimmedWhiteSpace(text).empty()) return {};
    Result<DecodedJWT, JWTDecoder::Failure> decoded = JWTDecoder::decode(text);
    if (!decoded.ok()) return {ToolBlock::status(decoded.error().message, Tone::Critical)};
    const DecodedJWT& token = decoded.value();

    std::vector<ToolBlock> out;
    if (token.encrypted) {
        out.push_back(ToolBlock::status("Encrypted token (JWE): only its header can be read", Tone::Neutral));
    } else {
        JWTDecoder::Status status = JWTDecoder::status(token.payload ? &*token.payload : nullptr, now, locale);
        out.push_back(ToolBlock::status(std::move(status.text), status.tone));
    }
    out.push_back(heading("Header"));
    out.push_back(ToolBlock{ToolBlock::Table{rows(token.header, std::nullopt)}});
    if (token.payload) {
        out.push_back(heading("Payload"));
        std::vector<ToolPair> claims = rows(*token.payload, JWTDates{std::string(locale), std::string(timeZone), now});
        if (claims.empty())
            out.push_back(ToolBlock{ToolBlock::Text{"No claims"}});
        else
            out.push_back(ToolBlock{ToolBlock::Table{std::move(claims)}});
    }
    if (!token.signature.empty()) {
        out.push_back(heading("Signature · not verified"));
        out.push_back(ToolBlock{ToolBlock::Code{token.signature, std::nullopt}});
    }
    return out;
}

void JWTTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                  RunDone done) {
    const double now = m_clock.now();
    done(blocks(values.text("token").value_or(""), now, {}, {}));
}

}  // namespace nimbril
