#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the application's loopback HTTP API and its clients (`vesk`, the hook helper) agree on.
namespace nimbril::local_api {

// The file in the support folder that names the port and bearer token of the running application.
inline constexpr std::string_view kEndpointFileName = "webhook.json";

// The first port tried; the ones after it follow, skipping the sign-in callback's port.
inline constexpr std::uint16_t kFirstPort = 47811;
inline constexpr std::uint16_t kOAuthCallbackPort = 47812;

inline constexpr std::string_view kHealthPath = "/v1/health";
inline constexpr std::string_view kVesksPath = "/v1/vesks";
// "/v1/vesks/<id>" (DELETE) and "/v1/vesks/<id>/end" (POST).
inline constexpr std::string_view kVeskPathPrefix = "/v1/vesks/";
inline constexpr std::string_view kEndPathSuffix = "/end";
// "/v1/hooks/<extension id>".
inline constexpr std::string_view kHooksPathPrefix = "/v1/hooks/";

// The largest encoded payload a card may have once it reaches the application.
inline constexpr std::size_t kPayloadLimitBytes = 4096;

// Cards posted over the API live under this source; an id without "/" gets its prefix.
inline constexpr std::string_view kWebhookSourceID = "webhook";
inline constexpr std::string_view kWebhookIDPrefix = "webhook/";

// The id a posted card is kept under: its own when it names a namespace, else "webhook/<id>".
inline std::string namespacedCardID(std::string_view id) {
    return id.find('/') == std::string_view::npos ? std::string(kWebhookIDPrefix) + std::string(id) : std::string(id);
}

}  // namespace nimbril::local_api
