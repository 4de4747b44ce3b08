#pragma once

#include <string>

#include "app/platform/secrets/secret_storing.h"

namespace nimbril {

// Secrets in the Secret Service (the login keyring) through libsecret: one item per secret
// with the attributes "service" (the prefix, ".", the owner's id) and "account" (the
// secret's name). Reads never unlock anything, so they never prompt: a locked item reads as
// missing. With no Secret Service, reads give nothing and writes fail. Every call waits on
// D-Bus, and a write may wait for the person to answer the desktop's prompt: the application
// reaches it only through BackgroundSecretsStore, off the main thread.
class SecretsStore final : public SecretStoring {
public:
    explicit SecretsStore(std::string servicePrefix) : m_servicePrefix(std::move(servicePrefix)) {}

    const std::string& servicePrefix() const { return m_servicePrefix; }

    std::optional<std::string> read(std::string_view name, std::string_view ownerId) const override;
    Result<void, SecretError> writeSecret(std::string_view secret, std::string_view name,
                                          std::string_view ownerId) override;
    Result<void, SecretError> removeSecret(std::string_view name, std::string_view ownerId) override;
    SecretLookup lookup(std::string_view name, std::string_view ownerId) const override;
    // Lists the keyring's items and keeps those of this prefix; only theirs are read.
    std::optional<std::vector<StoredSecret>> everySecret() const override;

    // Whether a Secret Service answers on the session bus.
    static bool isServiceAvailable();

private:
    std::string m_servicePrefix;
};

}  // namespace nimbril
