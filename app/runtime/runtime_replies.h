#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The error answers the application gives the runtime's requests: JSON-RPC codes and short
// lower-case messages without a final full stop. The application never answers -32700 or
// -32600: a line it cannot read is logged and dropped.
namespace nimbril::RuntimeMessages {

inline constexpr std::int64_t kUnknownMethodCode = -32601;
inline constexpr std::int64_t kInvalidParamsCode = -32602;
inline constexpr std::int64_t kCouldNotDoCode = -32000;     // the keyring refused, a sign-in could not start
inline constexpr std::int64_t kRenewalFailedCode = -32001;  // an existing sign-in could not be renewed

inline std::string unknownMethodMessage(std::string_view method) { return "unknown method " + std::string(method); }

inline constexpr std::string_view kInvalidURLMessage = "invalid url";
inline constexpr std::string_view kOnlyWebURLsMessage = "only http(s) URLs may be opened";
inline constexpr std::string_view kUndeclaredFolderMessage =
    "only a folder in \"nimbril.permissions.files\" may be asked for";
inline constexpr std::string_view kInvalidParamsMessage = "invalid params";
inline std::string noOptionMessage(std::string_view name) { return "no option called " + std::string(name); }
inline constexpr std::string_view kPasswordOnlyTypedMessage = "a password is only ever typed by the person";
inline std::string notAValueMessage(std::string_view name) { return "not a value " + std::string(name) + " can take"; }
inline constexpr std::string_view kInvalidSecretNameMessage = "invalid secret name";
inline constexpr std::string_view kUnknownExtensionMessage = "unknown extension";
inline constexpr std::string_view kSecretTooLargeMessage = "secret too large";
inline constexpr std::string_view kKeyringRefusedMessage = "the keyring couldn’t store it";
inline constexpr std::string_view kSignInDidNotStartMessage = "couldn’t start signing in";
inline constexpr std::string_view kRenewalFailedMessage = "couldn’t renew the sign-in";
inline constexpr std::string_view kDescribeNeedsMessage = "describe needs a connection, an account and a label";
inline constexpr std::string_view kNoSuchConnectionMessage = "no such connection";
inline constexpr std::string_view kInvalidateNeedsMessage = "invalidate needs a connection";

}  // namespace nimbril::RuntimeMessages
