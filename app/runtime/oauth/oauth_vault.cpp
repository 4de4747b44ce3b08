#include "app/runtime/oauth/oauth_vault.h"

#include "app/model/vesk_date.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/secrets/secret_storing.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace nimbril {
namespace {

// Exactly "YYYY-MM-DDTHH:MM:SSZ": the one form the vault writes.
std::optional<double> readDate(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    return parseInternetDate(text);
}

// Missing or null is none; another type fails the whole document.
template <typename T>
bool readOptional(const nlohmann::json& object, const char* key, std::optional<T>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) return false;
        out = found->get<std::string>();
    } else if constexpr (std::is_same_v<T, double>) {
        out = readDate(*found);
        return out.has_value();
    } else {
        if (!found->is_array()) return false;
        std::vector<std::string> list;
        for (const auto& element : *found) {
            if (!element.is_string()) return false;
            list.push_back(element.get<std::string>());
        }
        out = std::move(list);
    }
    return true;
}

std::optional<OAuthConnection> readConnection(const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    OAuthConnection connection;
    const auto id = object.find("id");
    const auto connectedAt = object.find("connectedAt");
    const auto needsReconnect = object.find("needsReconnect");
    const auto accessToken = object.find("accessToken");
    if (id == object.end() || !id->is_string()) return std::nullopt;
    if (needsReconnect == object.end() || !needsReconnect->is_boolean()) return std::nullopt;
    if (accessToken == object.end() || !accessToken->is_string()) return std::nullopt;
    if (connectedAt == object.end()) return std::nullopt;
    const auto connected = readDate(*connectedAt);
    if (!connected) return std::nullopt;
    connection.id = id->get<std::string>();
    connection.connectedAt = *connected;
    connection.needsReconnect = needsReconnect->get<bool>();
    connection.accessToken = accessToken->get<std::string>();
    if (!readOptional(object, "account", connection.account) || !readOptional(object, "label", connection.label) ||
        !readOptional(object, "scopes", connection.scopes) ||
        !readOptional(object, "refreshToken", connection.refreshToken) ||
        !readOptional(object, "expiresAt", connection.expiresAt))
        return std::nullopt;
    return connection;
}

}  // namespace

std::string OAuthVault::encode(const std::vector<OAuthConnection>& connections) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OAuthConnection& connection : connections) {
        nlohmann::ordered_json object;
        object["id"] = connection.id;
        if (connection.account) object["account"] = *connection.account;
        if (connection.label) object["label"] = *connection.label;
        object["connectedAt"] = formatInternetDate(connection.connectedAt);
        if (connection.scopes) object["scopes"] = *connection.scopes;
        object["needsReconnect"] = connection.needsReconnect;
        object["accessToken"] = connection.accessToken;
        if (connection.refreshToken) object["refreshToken"] = *connection.refreshToken;
        if (connection.expiresAt) object["expiresAt"] = formatInternetDate(*connection.expiresAt);
        list.push_back(std::move(object));
    }
    nlohmann::ordered_json document;
    document["connections"] = std::move(list);
    // Replacing bad UTF-8 keeps a stray byte from failing the whole save.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<OAuthConnection>> OAuthVault::decode(std::string_view text) {
    const auto parsed = parseStoredJSON(text);
    if (!parsed.ok() || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& document = *parsed;
    const auto list = document.find("connections");
    if (list == document.end() || !list->is_array()) return std::nullopt;
    std::vector<OAuthConnection> connections;
    for (const auto& element : *list) {
        auto connection = readConnection(element);
        if (!connection) return std::nullopt;
        connections.push_back(std::move(*connection));
    }
    return connections;
}

std::vector<OAuthConnection> OAuthVault::connections(std::string_view extensionID, std::string_view provider) const {
    const auto text = m_secrets.read(secretName(provider), extensionID);
    if (!text) return {};
    return decode(*text).value_or(std::vector<OAuthConnection>{});
}

bool OAuthVault::save(const std::vector<OAuthConnection>& connections, std::string_view extensionID,
                      std::string_view provider) {
    if (connections.empty()) return m_secrets.remove(secretName(provider), extensionID);
    return m_secrets.write(encode(connections), secretName(provider), extensionID);
}

void OAuthVault::saveLater(const std::vector<OAuthConnection>& connections, std::string_view extensionID,
                           std::string_view provider, std::function<void(bool kept)> kept) {
    std::optional<std::string> document;
    if (!connections.empty()) document = encode(connections);
    m_secrets.saveSecret(std::move(document), secretName(provider), std::string(extensionID),
                         [kept = std::move(kept)](Result<void, SecretError> saved) {
                             if (kept) kept(saved.ok());
                         });
}

}  // namespace nimbril
