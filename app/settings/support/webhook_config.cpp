#include "app/settings/support/webhook_config.h"

#include <nlohmann/json.hpp>

#include "app/base/file_bytes.h"
#include "app/base/local_api.h"
#include "app/base/utf8.h"

namespace nimbril {

std::optional<WebhookConfig> WebhookConfig::decode(std::string_view json) {
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    const auto port = parsed.find("port");
    const auto token = parsed.find("token");
    if (port == parsed.end() || token == parsed.end()) return std::nullopt;
    if (!port->is_number_integer() || !token->is_string()) return std::nullopt;
    // A port is 1 to 65535; anything else cannot be the server's.
    const auto number = port->get<std::int64_t>();
    if (number < 1 || number > 65535) return std::nullopt;
    return WebhookConfig{static_cast<int>(number), token->get<std::string>()};
}

std::optional<WebhookConfig> WebhookConfig::read(const std::filesystem::path& file) {
    const auto text = readFileBytes(file, kMaxDocumentFileBytes);
    if (!text.ok()) return std::nullopt;
    return decode(text.value());
}

namespace WebhookEndpoint {

int port(const std::optional<WebhookConfig>& config, std::optional<std::uint16_t> hostPort) {
    if (config) return config->port;
    if (hostPort) return *hostPort;
    return local_api::kFirstPort;
}

std::string url(int port) { return "http://127.0.0.1:" + std::to_string(port) + std::string(local_api::kVesksPath); }

std::string token(const std::optional<WebhookConfig>& config) {
    return config ? config->token : std::string(kTokenPlaceholder);
}

std::string masked(std::string_view token) {
    const std::string bullet = "\u2022";
    const std::size_t count = codePointCount(token);
    std::string result;
    if (count < 7) {
        for (std::size_t i = 0; i < count; ++i) result += bullet;
        return result;
    }
    for (int i = 0; i < 8; ++i) result += bullet;
    std::size_t start = token.size();
    for (int i = 0; i < 6; ++i) start = lastCodePointStart(token.substr(0, start));
    return result + std::string(token.substr(start));
}

std::string curlExample(std::string_view url, std::string_view token) {
    return "curl -X POST " + std::string(url) + " \\\n  -H \"Authorization: Bearer " + std::string(token) +
           "\" \\\n  -H \"Content-Type: application/json\" \\\n"
           "  -d '{\"id\":\"hello\",\"layout\":\"stat\",\"state\":\"running\",\"title\":\"Hello Nimbril\","
           "\"icon\":\"sparkle\",\"data\":{\"value\":{\"type\":\"number\",\"value\":1}}}'";
}

std::string testBody() {
    const nlohmann::json body = {{"layout", "stat"},
                                 {"state", "attention"},
                                 {"title", "Test vesk"},
                                 {"icon", "sparkle"},
                                 {"data", {{"value", {{"type", "text"}, {"value", "It works"}}}}}};
    return body.dump();
}

}  // namespace WebhookEndpoint
}  // namespace nimbril
