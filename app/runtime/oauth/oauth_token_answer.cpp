#include "app/runtime/oauth/oauth_token_answer.h"

#include "app/base/percent_decoding.h"
#include "app/base/percent_encoding.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/base/url_pieces.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nimbril::OAuthTokenAnswer {
namespace {

std::string formPart(std::string_view raw) {
    std::string text(raw);
    std::replace(text.begin(), text.end(), '+', ' ');
    // A piece whose escapes are broken is kept exactly as received.
    if (auto decoded = percentDecoded(text)) return *decoded;
    return std::string(raw);
}

nlohmann::json readForm(std::string_view body) {
    nlohmann::json out = nlohmann::json::object();
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view piece = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        std::string_view name = piece.substr(0, equals);
        std::string_view value = equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1);
        if (name.empty()) {
            name = value;
            value = {};
        }
        if (name.empty()) continue;
        out[formPart(name)] = formPart(value);
    }
    return out;
}

std::optional<double> seconds(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    double out = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::string refusalSentence(const nlohmann::json& fields, int status) {
    std::string text;
    const auto description = fields.find("error_description");
    const auto error = fields.find("error");
    if (description != fields.end() && description->is_string())
        text = description->get<std::string>();
    else if (error != fields.end() && error->is_string())
        text = error->get<std::string>();
    else
        text = "HTTP " + std::to_string(status);
    std::replace(text.begin(), text.end(), '_', ' ');
    text = std::string(trimmedWhiteSpace(text));
    if (text.empty()) return "The service refused.";
    if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (text.back() != '.') text += '.';
    return text;
}

}  // namespace

std::string form(const std::map<std::string, std::string>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += name + "=" + percentEncoded(value);
    }
    return out;
}

nlohmann::json fields(std::string_view body, const std::optional<std::string>& contentType) {
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) return parsed;
    if (contentType && contentType->find("x-www-form-urlencoded") == std::string::npos) return nlohmann::json::object();
    if (!isValidUtf8(body)) return nlohmann::json::object();
    return readForm(body);
}

Result<OAuthTokens, OAuthTransportError> parse(std::string_view body, int status,
                                               const std::optional<std::string>& contentType, double now) {
    const nlohmann::json members = fields(body, contentType);
    const bool refused = (status >= 400 && status <= 499) || (status == 200 && members.contains("error"));
    if (refused) return OAuthTransportError{OAuthTransportError::Kind::refused, refusalSentence(members, status)};
    if (status < 200 || status > 299)
        return OAuthTransportError{OAuthTransportError::Kind::unreachable,
                                   "The service answered HTTP " + std::to_string(status)};

    OAuthTokens tokens;
    const auto access = members.find("access_token");
    if (access == members.end() || !access->is_string() || access->get_ref<const std::string&>().empty())
        return OAuthTransportError{OAuthTransportError::Kind::unreachable, "The service sent no access token"};
    tokens.accessToken = access->get<std::string>();
    if (const auto expires = members.find("expires_in"); expires != members.end())
        if (const auto count = seconds(*expires)) tokens.expiresAt = now + *count;
    if (const auto scope = members.find("scope"); scope != members.end()) {
        if (scope->is_string()) {
            std::vector<std::string> pieces;
            std::string piece;
            for (const char c : scope->get_ref<const std::string&>() + " ") {
                if (c == ' ' || c == ',') {
                    if (!piece.empty()) pieces.push_back(std::move(piece));
                    piece.clear();
                } else {
                    piece += c;
                }
            }
            tokens.scopes = std::move(pieces);
        } else if (scope->is_array()) {
            std::vector<std::string> pieces;
            for (const auto& element : *scope)
                if (element.is_string()) pieces.push_back(element.get<std::string>());
            tokens.scopes = std::move(pieces);
        }
    }
    if (const auto refresh = members.find("refresh_token");
        refresh != members.end() && refresh->is_string() && !refresh->get_ref<const std::string&>().empty())
        tokens.refreshToken = refresh->get<std::string>();
    return tokens;
}

std::string hostOf(std::string_view url) {
    const auto authority = urlAuthority(url);
    return authority && urlScheme(url) ? std::string(authority->writtenHost) : std::string();
}

std::string unreachableSentence(std::string_view tokenUrl) {
    const std::string host = hostOf(tokenUrl);
    return "Couldn’t reach " + (host.empty() ? std::string("the service") : host);
}

}  // namespace nimbril::OAuthTokenAnswer
