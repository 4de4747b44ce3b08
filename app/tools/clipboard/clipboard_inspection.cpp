#include "app/tools/clipboard/clipboard_inspection.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/tools/clipboard/clipboard_detection.h"
#include "app/tools/clipboard/clipboard_secrets.h"
#include "app/tools/http/curl_command.h"
#include "app/tools/http/http_request_builder.h"
#include "app/tools/json/json_tool.h"
#include "app/tools/time/date_texts.h"
#include "app/tools/time/time_reading.h"
#include "app/tools/uuid/identifiers.h"

namespace nimbril {
namespace {

std::optional<std::string> hostOf(std::string_view address) {
    const auto parsed = parseWebAddress(address);
    if (!parsed || parsed->host.empty()) return std::nullopt;
    return std::string(parsed->host);
}

std::optional<std::string> jsonReading(const std::optional<JSONNode>& document) {
    if (!document) return std::nullopt;
    if (document->isObject()) return "Object · " + JSONTool::summary(*document);
    if (document->isArray()) return "Array · " + JSONTool::summary(*document);
    return std::nullopt;
}

std::optional<std::string> curlReading(std::string_view text) {
    const auto draft = CurlCommand::parse(text);
    if (!draft.ok()) return std::nullopt;
    const auto address = HTTPRequestBuilder::url(draft->url);
    if (!address.ok()) return std::nullopt;
    const auto host = hostOf(*address);
    if (!host) return std::nullopt;
    return draft->method + " " + *host;
}

std::optional<std::string> uuidReading(std::string_view text) {
    const auto reading = Identifiers::read(text);
    if (!reading) return std::nullopt;
    if (!reading->version) return reading->title();
    return "Version " + std::to_string(*reading->version) + " · " + Identifiers::versionName(*reading->version);
}

std::optional<std::string> timeReading(std::string_view text, double now, std::string_view timeZone,
                                       std::string_view locale) {
    const auto reading = TimeReading::parse(text, now, timeZone);
    if (!reading) return std::nullopt;
    return DateTexts::styled(reading->date, icu::DateFormat::kMedium, icu::DateFormat::kShort, timeZone, locale);
}

std::optional<std::string> reading(const ClipboardDetection::Detection& detection, std::string_view text, double now,
                                   std::string_view timeZone, std::string_view locale) {
    switch (*detection.kind) {
        case ClipboardKind::Json:
            return jsonReading(detection.document);
        case ClipboardKind::Url:
            return hostOf(text);
        case ClipboardKind::Base64:
        case ClipboardKind::Jwt:
            return std::nullopt;
        case ClipboardKind::Timestamp:
            return timeReading(text, now, timeZone, locale);
        case ClipboardKind::Color:
            return text.starts_with('#') ? asciiUppercased(text) : std::string(text);
        case ClipboardKind::Uuid:
            return uuidReading(text);
        case ClipboardKind::Curl:
            return curlReading(text);
    }
    return std::nullopt;
}

}  // namespace

ClipboardInspection ClipboardInspection::inspect(std::string_view text, double now, std::string_view timeZone,
                                                 std::string_view locale) {
    ClipboardInspection inspection;
    inspection.byteCount = text.size();
    // The document detection read serves the reading too: a large one is parsed once.
    const ClipboardDetection::Detection detection = ClipboardDetection::detectKeepingDocument(text);
    inspection.detectedKind = detection.kind;
    if (inspection.detectedKind == ClipboardKind::Jwt || ClipboardSecrets::looksSecret(text)) {
        inspection.looksPrivate = true;
        return inspection;
    }
    if (inspection.detectedKind)
        inspection.readout = reading(detection, trimmedWhiteSpace(text), now, timeZone, locale);
    return inspection;
}

}  // namespace nimbril
