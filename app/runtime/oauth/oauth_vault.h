#pragma once

#include "app/runtime/oauth/oauth_connection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class SecretStoring;

// The connections of each extension and sign-in, one JSON document per pair in the keyring
// under the secret "oauth.<provider>" of the extension, beside its own secrets.
class OAuthVault {
public:
    explicit OAuthVault(SecretStoring& secrets) : m_secrets(secrets) {}

    // In stored order; empty when nothing is stored or the document cannot be read.
    std::vector<OAuthConnection> connections(std::string_view extensionID, std::string_view provider) const;
    // True when the keyring now holds exactly that list; an empty list removes the item.
    bool save(const std::vector<OAuthConnection>& connections, std::string_view extensionID, std::string_view provider);
    // The same without waiting on the keyring: reads give the list at once, `kept` hears later
    // whether the keyring kept it.
    void saveLater(const std::vector<OAuthConnection>& connections, std::string_view extensionID,
                   std::string_view provider, std::function<void(bool kept)> kept);

    static std::string secretName(std::string_view provider) { return "oauth." + std::string(provider); }

    // The stored document: {"connections": [...]}, optional members left out, dates as
    // "YYYY-MM-DDTHH:MM:SSZ".
    static std::string encode(const std::vector<OAuthConnection>& connections);
    // None when a required member is missing, of another type, or a date is in another form.
    static std::optional<std::vector<OAuthConnection>> decode(std::string_view document);

private:
    SecretStoring& m_secrets;
};

}  // namespace nimbril
