#pragma once

#include "app/base/result.h"
#include "app/runtime/oauth/oauth_tokens.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The form bodies a token endpoint is sent and the reading of its answers. Pure functions.
namespace OAuthTokenAnswer {

// Pairs in name order, names as they are, values percent-encoded (a space is %20, never "+").
std::string form(const std::map<std::string, std::string>& fields);

// The members of a JSON object body whatever the content type; else a form body unless a
// content type is given that does not name a form; else nothing.
nlohmann::json fields(std::string_view body, const std::optional<std::string>& contentType);

// Tokens from a success, `refused` from a 4xx (or a 200 carrying "error"), `unreachable` for
// any other status or a success without an access token. `now` starts the expiry.
Result<OAuthTokens, OAuthTransportError> parse(std::string_view body, int status,
                                               const std::optional<std::string>& contentType, double now);

// "Couldn’t reach <host>" for the token endpoint, or "the service" when it has no host.
std::string unreachableSentence(std::string_view tokenUrl);

// The host of an address in its written form; empty when it has none.
std::string hostOf(std::string_view url);

}  // namespace OAuthTokenAnswer

}  // namespace nimbril
