#pragma once

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "app/platform/secrets/secret_storing.h"

namespace nimbril {

// An in-memory stand-in for the Secret Service, keyed like it by service and account. It can
// play an absent service and items that cannot be read without asking the person.
class MemorySecretsStore final : public SecretStoring {
public:
    explicit MemorySecretsStore(std::string servicePrefix = "app.nimbril.mac.extension")
        : m_servicePrefix(std::move(servicePrefix)) {}

    std::optional<std::string> read(std::string_view name, std::string_view ownerId) const override;
    Result<void, SecretError> writeSecret(std::string_view secret, std::string_view name,
                                          std::string_view ownerId) override;
    Result<void, SecretError> removeSecret(std::string_view name, std::string_view ownerId) override;
    SecretLookup lookup(std::string_view name, std::string_view ownerId) const override;
    std::optional<std::vector<StoredSecret>> everySecret() const override;

    // No service answers: reads give nothing, writes and removals fail.
    void setAvailable(bool available);
    // Stores raw bytes that only an approval would release: reads give nothing.
    void putLocked(std::string_view service, std::string_view account, std::string bytes);
    void putRaw(std::string_view service, std::string_view account, std::string bytes);

    std::size_t itemCount() const;
    bool hasItem(std::string_view service, std::string_view account) const;

private:
    using Key = std::pair<std::string, std::string>;
    Key key(std::string_view name, std::string_view ownerId) const;

    std::string m_servicePrefix;
    mutable std::mutex m_mutex;
    bool m_available = true;
    std::map<Key, std::string> m_items;
    std::set<Key> m_locked;
};

}  // namespace nimbril
