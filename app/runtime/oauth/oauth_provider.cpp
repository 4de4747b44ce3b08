#include "app/runtime/oauth/oauth_provider.h"

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/url_pieces.h"
#include "app/model/json_reader.h"
#include "app/model/url_reference.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;

std::optional<std::string> address(JsonReader& reader, const Json& object, std::string_view key) {
    auto text = reader.optionalText(object, key);
    if (!text || !isUrlReference(*text)) return std::nullopt;
    return text;
}

bool isHttpsWithHost(const std::string& url) {
    const auto scheme = urlScheme(url);
    const auto authority = urlAuthority(url);
    return scheme && asciiEqualsIgnoringCase(*scheme, "https") && authority && !authority->host.empty();
}

// An exact entry names the host itself; "*.example.com" names every host below example.com.
bool admits(const std::string& entry, const std::string& host) {
    const std::string lowered = asciiLowercased(entry);
    if (lowered == host) return true;
    if (!lowered.starts_with("*.")) return false;
    const std::string_view suffix = std::string_view(lowered).substr(1);
    return host.size() > suffix.size() && host.ends_with(suffix);
}

bool isAdmitted(const std::string& url, const std::vector<std::string>& networkHosts) {
    const auto authority = urlAuthority(url);
    if (!authority || authority->host.empty()) return false;
    const std::string lowered = asciiLowercased(authority->host);
    for (const std::string& entry : networkHosts)
        if (admits(entry, lowered)) return true;
    return false;
}

}  // namespace

std::optional<std::string> OAuthProvider::problem(const std::vector<std::string>& networkHosts) const {
    if (trimmedHorizontalSpace(clientId).empty()) return "has no clientId";
    if (!isHttpsWithHost(authorizeUrl)) return "authorizeUrl must be an https address";
    if (!isHttpsWithHost(tokenUrl)) return "tokenUrl must be an https address";
    if (revokeUrl && !isHttpsWithHost(*revokeUrl)) return "revokeUrl must be an https address";
    // The browser opens the authorization page; only the addresses the application itself
    // calls must be among the permitted hosts.
    if (!isAdmitted(tokenUrl, networkHosts)) return "tokenUrl's host must be in permissions.network";
    if (revokeUrl && !isAdmitted(*revokeUrl, networkHosts)) return "revokeUrl's host must be in permissions.network";
    return std::nullopt;
}

OAuthProvider readOAuthProvider(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    OAuthProvider provider;
    provider.title = reader.optionalText(value, "title");
    provider.authorizeUrl = address(reader, value, "authorizeUrl").value_or(OAuthProvider::kMissingAddress);
    provider.tokenUrl = address(reader, value, "tokenUrl").value_or(OAuthProvider::kMissingAddress);
    provider.revokeUrl = address(reader, value, "revokeUrl");
    provider.clientId = reader.optionalText(value, "clientId").value_or("");
    provider.scopes = reader.optionalList(value, "scopes",
                                          [](JsonReader& r, const Json& v) -> const std::string& { return r.text(v); });
    provider.scopeSeparator = reader.optionalText(value, "scopeSeparator");
    provider.params = reader.optional(value, "params", [](JsonReader& r, const Json& v) {
        r.expectObject(v);
        std::map<std::string, std::string> params;
        for (const auto& [name, text] : v.get_ref<const Json::object_t&>()) {
            r.push(name);
            params.emplace(name, r.text(text));
            r.pop();
        }
        return params;
    });
    return provider;
}

nlohmann::ordered_json toJson(const OAuthProvider& provider) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (provider.title) json["title"] = *provider.title;
    json["authorizeUrl"] = provider.authorizeUrl;
    json["tokenUrl"] = provider.tokenUrl;
    if (provider.revokeUrl) json["revokeUrl"] = *provider.revokeUrl;
    json["clientId"] = provider.clientId;
    if (provider.scopes) json["scopes"] = *provider.scopes;
    if (provider.scopeSeparator) json["scopeSeparator"] = *provider.scopeSeparator;
    if (provider.params) json["params"] = *provider.params;
    return json;
}

}  // namespace nimbril
