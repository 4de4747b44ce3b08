#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/result.h"
#include "app/design/tone.h"
#include "app/tools/json/json_node.h"

namespace nimbril {

// A JSON Web Token taken apart. Its signature is never checked.
struct DecodedJWT {
    JSONNode header;                  // always an object
    std::optional<JSONNode> payload;  // any JSON value; none for an encrypted token
    std::string signature;            // the third part as it stood, possibly empty
    bool encrypted = false;           // five parts (JWE): only the header is read
};

// Cleaning, decoding and judging a pasted token (RFC 7519), however it was copied. Stateless.
namespace JWTDecoder {

// Why a text is not a token: one complete sentence.
struct Failure {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

// What the status line says and how it looks.
struct Status {
    std::string text;
    Tone tone = Tone::Neutral;
    friend bool operator==(const Status&, const Status&) = default;
};

// Claims shown as dates.
inline constexpr std::array<std::string_view, 5> timeClaims = {"exp", "iat", "nbf", "auth_time", "updated_at"};

// The bare token: without an "Authorization:" name, a "Bearer" scheme, quotes, apostrophes or
// backticks around it, and without any white space inside.
std::string clean(std::string_view pasted);

// The header and payload read as JSON (three parts), or the header alone (five parts).
Result<DecodedJWT, Failure> decode(std::string_view pasted);

// "Not valid yet · starts …" while "nbf" is ahead, else "Expired …" or "Expires …" by "exp", else
// "No expiry"; phrases in `locale` (empty: the current one), measured from `now`.
Status status(const JSONNode* payload, double now, std::string_view locale = {});

// The seconds since 1970 a JSON number's text reads as; none for any other node.
std::optional<double> seconds(const JSONNode& node);

}  // namespace JWTDecoder

}  // namespace nimbril
