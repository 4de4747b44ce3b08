#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The local API's endpoint file as the Command Line pane reads it: the port the server listens
// on and the bearer token it wants. Both keys are required; others are ignored.
struct WebhookConfig {
    int port = 0;
    std::string token;

    // None for a missing, unreadable or undecodable file.
    static std::optional<WebhookConfig> read(const std::filesystem::path& file);
    static std::optional<WebhookConfig> decode(std::string_view json);

    friend bool operator==(const WebhookConfig&, const WebhookConfig&) = default;
};

// What the Command Line pane derives from the config it read (none before the server wrote one)
// and the host's port.
namespace WebhookEndpoint {

inline constexpr std::string_view kTokenPlaceholder = "<token>";

int port(const std::optional<WebhookConfig>& config, std::optional<std::uint16_t> hostPort);
// "http://127.0.0.1:<port>/v1/vesks".
std::string url(int port);
std::string token(const std::optional<WebhookConfig>& config);
// Eight "•" and the last 6 characters; a token under 7 characters all bullets.
std::string masked(std::string_view token);
// The four lines of the example command, the token in place.
std::string curlExample(std::string_view url, std::string_view token);
// The test card's body: a stat card in attention, titled "Test vesk".
std::string testBody();

}  // namespace WebhookEndpoint
}  // namespace nimbril
