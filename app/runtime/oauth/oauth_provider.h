#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nimbril {

class JsonReader;

// One web sign-in an extension declares under its manifest's "oauth" key. Every provider is a
// public client: sign-ins prove possession with PKCE, and no field for a client secret exists.
struct OAuthProvider {
    // What an endpoint that is missing or does not read as an address holds, so that checking
    // the declaration reports it instead of the manifest failing.
    static constexpr const char* kMissingAddress = "missing:";

    std::optional<std::string> title;
    std::string authorizeUrl = kMissingAddress;
    std::string tokenUrl = kMissingAddress;
    std::optional<std::string> revokeUrl;
    std::string clientId;
    std::optional<std::vector<std::string>> scopes;
    std::optional<std::string> scopeSeparator;
    std::optional<std::map<std::string, std::string>> params;

    // Where providers send the browser back: the callback server's address. Providers must
    // have it registered for the client.
    static constexpr const char* kRedirectURI = "http://127.0.0.1:47812/oauth/callback";
    // Query names the authorization address always sets itself; nothing declared overrides them.
    static bool isReservedName(std::string_view name);

    // The address the browser opens: the declared items minus the reserved ones, then the
    // client, redirect, response type, state and S256 challenge, the scopes, and the declared
    // params in name order (reserved names and "scope" left out).
    std::string authorizationURL(std::string_view state, std::string_view challenge) const;

    // The first reason the sign-in cannot be used, as a short lower-case phrase ("has no
    // clientId", "tokenUrl must be an https address", "tokenUrl's host must be in
    // permissions.network"); none when it is usable. `networkHosts` are the manifest's
    // permitted hosts, where "*.example.com" admits every sub-domain but not the domain itself.
    std::optional<std::string> problem(const std::vector<std::string>& networkHosts) const;

    friend bool operator==(const OAuthProvider&, const OAuthProvider&) = default;
};

// Reads one declaration at the reader's current path: every key may be missing or null, but a
// key of another JSON type fails (and with it the manifest).
OAuthProvider readOAuthProvider(JsonReader& reader, const nlohmann::json& value);

// The declaration's JSON form: the endpoints and the client id always, the rest when present.
nlohmann::ordered_json toJson(const OAuthProvider& provider);

}  // namespace nimbril
