#include "app/platform/secrets/memory_secrets_store.h"

#include "app/base/utf8.h"

namespace nimbril {
MemorySecretsStore::Key MemorySecretsStore::key(std::string_view name, std::string_view ownerId) const {
    return {secretServiceName(m_servicePrefix, ownerId), std::string(name)};
}

std::optional<std::string> MemorySecretsStore::read(std::string_view name, std::string_view ownerId) const {
    std::lock_guard lock(m_mutex);
    const Key k = key(name, ownerId);
    const auto it = m_items.find(k);
    if (!m_available || it == m_items.end() || m_locked.count(k) != 0 || !isValidUtf8(it->second)) return std::nullopt;
    return it->second;
}

SecretLookup MemorySecretsStore::lookup(std::string_view name, std::string_view ownerId) const {
    std::lock_guard lock(m_mutex);
    const Key k = key(name, ownerId);
    if (!m_available || m_locked.count(k) != 0) return {SecretLookup::Kind::unavailable, {}};
    const auto it = m_items.find(k);
    if (it == m_items.end() || !isValidUtf8(it->second)) return {SecretLookup::Kind::absent, {}};
    return {SecretLookup::Kind::found, it->second};
}

std::optional<std::vector<StoredSecret>> MemorySecretsStore::everySecret() const {
    std::lock_guard lock(m_mutex);
    if (!m_available) return std::nullopt;
    const std::string prefix = m_servicePrefix + ".";
    std::vector<StoredSecret> found;
    for (const auto& [k, bytes] : m_items) {
        if (!k.first.starts_with(prefix)) continue;
        StoredSecret secret{k.first.substr(prefix.size()), k.second, {}};
        if (m_locked.count(k) != 0)
            secret.found.kind = SecretLookup::Kind::unavailable;
        else if (isValidUtf8(bytes))
            secret.found = {SecretLookup::Kind::found, bytes};
        found.push_back(std::move(secret));
    }
    return found;
}

Result<void, SecretError> MemorySecretsStore::writeSecret(std::string_view secret, std::string_view name,
                                                          std::string_view ownerId) {
    std::lock_guard lock(m_mutex);
    if (!m_available) return SecretError::noKeyring();
    const Key k = key(name, ownerId);
    m_locked.erase(k);
    m_items[k] = std::string(secret);
    return {};
}

Result<void, SecretError> MemorySecretsStore::removeSecret(std::string_view name, std::string_view ownerId) {
    std::lock_guard lock(m_mutex);
    if (!m_available) return SecretError::noKeyring();
    const Key k = key(name, ownerId);
    m_items.erase(k);
    m_locked.erase(k);
    return {};
}

void MemorySecretsStore::setAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_available = available;
}

void MemorySecretsStore::putLocked(std::string_view service, std::string_view account, std::string bytes) {
    std::lock_guard lock(m_mutex);
    Key k{std::string(service), std::string(account)};
    m_items[k] = std::move(bytes);
    m_locked.insert(std::move(k));
}

void MemorySecretsStore::putRaw(std::string_view service, std::string_view account, std::string bytes) {
    std::lock_guard lock(m_mutex);
    m_items[{std::string(service), std::string(account)}] = std::move(bytes);
}

std::size_t MemorySecretsStore::itemCount() const {
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

bool MemorySecretsStore::hasItem(std::string_view service, std::string_view account) const {
    std::lock_guard lock(m_mutex);
    return m_items.count({std::string(service), std::string(account)}) != 0;
}

}  // namespace nimbril
