// Cards posted over the local API: decoding, id namespacing, sequence stamping and limits.

#include "app/base/text_trim.h"
#include "app/base/json_nesting.h"
#include "app/model/json_text.h"
#include "app/model/unicode_text.h"
#include "app/model/vesk_payload.h"
#include "app/runtime/json_value.h"
#include "app/base/local_api.h"
#include "app/base/utf8.h"
#include "app/runtime/webhook_reply.h"
#include "app/runtime/webhook_server.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

namespace nimbril {
namespace {

constexpr std::size_t kMaxSenderCharacters = 40;

WebhookServer::Refusal refusal(std::string message) { return {400, errorBody(message)}; }

// Lower-cased title split at everything that is neither a letter nor a number, joined by "-".
// Combining marks stay with the letter they belong to.
std::string slug(std::string_view title) {
    std::string lower = lowercased(title);
    std::string out;
    bool pieceOpen = false;
    std::size_t at = 0;
    while (at < lower.size()) {
        std::size_t start = at;
        char32_t c = decodeUtf8OrReplacement(lower, at);
        bool letterOrNumber = (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
        bool mark = (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
        if (letterOrNumber || (mark && pieceOpen)) {
            if (!pieceOpen && !out.empty()) out.push_back('-');
            out.append(lower, start, at - start);
            pieceOpen = true;
        } else {
            pieceOpen = false;
        }
    }
    return out.empty() ? "untitled" : out;
}

bool isBlank(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size())
        if (!isWhiteSpace(decodeUtf8OrReplacement(text, at))) return false;
    return true;
}

}  // namespace

void WebhookServer::normalizeID(nlohmann::json& payload) {
    auto id = payload.find("id");
    if (id == payload.end() || id->is_null()) {
        auto title = payload.find("title");
        if (title != payload.end() && title->is_string()) payload["id"] = slug(title->get_ref<const std::string&>());
    }
    id = payload.find("id");
    if (id != payload.end() && id->is_string()) *id = local_api::namespacedCardID(id->get_ref<const std::string&>());
}

std::optional<std::string> WebhookServer::senderName(std::string_view from) {
    std::string joined;
    std::size_t at = 0;
    bool pendingSpace = false;
    while (at < from.size()) {
        std::size_t start = at;
        char32_t c = decodeUtf8OrReplacement(from, at);
        if (isWhiteSpace(c)) {
            pendingSpace = !joined.empty();
            continue;
        }
        if (pendingSpace) joined.push_back(' ');
        pendingSpace = false;
        joined.append(from, start, at - start);
    }
    if (joined.empty()) return std::nullopt;
    return prefixCharacters(std::move(joined), kMaxSenderCharacters);
}

Result<std::vector<VeskPayload>, WebhookServer::Refusal> WebhookServer::decodePayloads(std::string_view body) {
    Decoded decoded = decodePayloads(body, veskDecoderSettings(m_clock), m_nextStampedSeq);
    m_nextStampedSeq += decoded.stamped;
    return std::move(decoded.payloads);
}

WebhookServer::Decoded WebhookServer::decodePayloads(std::string_view body, const VeskDecoderSettings& settings,
                                                     std::int64_t firstStamp) {
    std::int64_t stamp = firstStamp;
    const auto refused = [&](std::string message) { return Decoded{refusal(std::move(message)), stamp - firstStamp}; };
    if (body.empty()) return refused("invalid JSON body");
    nlohmann::json document = parseJSONText(body, kMaxJSONNesting);
    if (document.is_discarded()) return refused("invalid JSON body");
    if (document.is_object())
        document = nlohmann::json::array({std::move(document)});
    else if (!document.is_array())
        return refused("expected an object or an array of payloads");
    if (document.empty()) return refused("empty payload array");

    // Every element must be an object before any of them is looked at.
    for (const nlohmann::json& element : document)
        if (!element.is_object()) return refused("each payload must be an object");

    const bool many = document.size() > 1;
    std::vector<VeskPayload> payloads;
    payloads.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i) {
        nlohmann::json& element = document[i];
        const std::string position = many ? " at [" + std::to_string(i) + "]" : "";
        normalizeID(element);
        auto seq = element.find("seq");
        if (seq == element.end() || seq->is_null()) element["seq"] = stamp++;

        auto decoded = decodeVeskPayload(element, settings);
        if (!decoded) return refused("invalid payload" + position + ": " + decoded.error().readable());
        VeskPayload& payload = decoded.value();
        if (isBlank(payload.title)) return refused("invalid payload" + position + ": title must not be empty");
        auto encoded = encodeVeskPayload(payload);
        if (!encoded || encoded->size() > local_api::kPayloadLimitBytes)
            return refused("payload is over the " + std::to_string(local_api::kPayloadLimitBytes) +
                           "B limit even after truncation");
        payloads.push_back(std::move(payload));
    }
    return Decoded{std::move(payloads), stamp - firstStamp};
}

}  // namespace nimbril
