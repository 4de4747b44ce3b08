#include "app/platform/secrets/secrets_store.h"

#include <memory>
#include <mutex>

#include <libsecret/secret.h>

#include "app/platform/log.h"
#include "app/base/utf8.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.secrets";

const SecretSchema* schema() {
    // Items are matched by their two attributes alone, whoever created them.
    static const SecretSchema value = {
        "app.nimbril.mac.Secret",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

// Reads hold this lock from start to end, so they never interleave.
std::mutex& readLock() {
    static std::mutex mutex;
    return mutex;
}

struct Attributes {
    std::string service;
    std::string account;
    GHashTable* table = nullptr;

    Attributes(std::string_view prefix, std::string_view ownerId, std::string_view name)
        : service(secretServiceName(prefix, ownerId)), account(name) {
        table = g_hash_table_new(g_str_hash, g_str_equal);
        g_hash_table_insert(table, const_cast<char*>("service"), service.data());
        g_hash_table_insert(table, const_cast<char*>("account"), account.data());
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
};

// Logs why an operation failed; the message never holds the secret.
void logFailure(std::string_view what, GError* error) {
    if (error == nullptr) return;
    logDebug(kCategory, std::string(what) + ": " + error->message);
    g_error_free(error);
}

// The service, or null when none answers. A session is opened only when secrets move.
SecretService* connect(bool withSession) {
    GError* error = nullptr;
    SecretService* service =
        secret_service_get_sync(withSession ? SECRET_SERVICE_OPEN_SESSION : SECRET_SERVICE_NONE, nullptr, &error);
    logFailure("No Secret Service", error);
    return service;
}

// The keyring's reason (it names no secret) completes the sentence; it is logged too.
SecretError failure(const std::string& what, GError* error) {
    std::string message = what;
    if (error != nullptr && error->message != nullptr && error->message[0] != '\0')
        message += ": " + std::string(error->message);
    if (error != nullptr) g_error_free(error);
    message += ".";
    logWarning(kCategory, message);
    return {message};
}

using ServiceRef = std::unique_ptr<SecretService, decltype(&g_object_unref)>;

}  // namespace

bool SecretsStore::isServiceAvailable() {
    ServiceRef service(connect(false), &g_object_unref);
    return service != nullptr;
}

std::optional<std::string> SecretsStore::read(std::string_view name, std::string_view ownerId) const {
    SecretLookup found = lookup(name, ownerId);
    if (found.kind != SecretLookup::Kind::found) return std::nullopt;
    return std::move(found.secret);
}

SecretLookup SecretsStore::lookup(std::string_view name, std::string_view ownerId) const {
    std::lock_guard lock(readLock());
    ServiceRef service(connect(true), &g_object_unref);
    if (!service) return {SecretLookup::Kind::unavailable, {}};
    Attributes attributes(m_servicePrefix, ownerId, name);
    GError* error = nullptr;
    // No SECRET_SEARCH_UNLOCK: a locked item stays locked and cannot be read now.
    GList* items = secret_service_search_sync(service.get(), schema(), attributes.table, SECRET_SEARCH_LOAD_SECRETS,
                                              nullptr, &error);
    if (error != nullptr) {
        logFailure("Secret search failed", error);
        return {SecretLookup::Kind::unavailable, {}};
    }
    SecretLookup result;
    if (items != nullptr) {
        if (SecretValue* value = secret_item_get_secret(SECRET_ITEM(items->data))) {
            gsize length = 0;
            const gchar* bytes = secret_value_get(value, &length);
            std::string text(bytes, length);
            if (isValidUtf8(text)) result = {SecretLookup::Kind::found, std::move(text)};
            secret_value_unref(value);
        } else {
            result.kind = SecretLookup::Kind::unavailable;
        }
    }
    g_list_free_full(items, g_object_unref);
    return result;
}

std::optional<std::vector<StoredSecret>> SecretsStore::everySecret() const {
    std::lock_guard lock(readLock());
    ServiceRef service(connect(true), &g_object_unref);
    if (!service) return std::nullopt;
    GHashTable* none = g_hash_table_new(g_str_hash, g_str_equal);
    GError* error = nullptr;
    // No attributes match every item; their secrets are not loaded until they are known to be ours.
    GList* items = secret_service_search_sync(service.get(), nullptr, none, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(none);
    if (error != nullptr) {
        logFailure("Listing the keyring failed", error);
        return std::nullopt;
    }
    const std::string prefix = m_servicePrefix + ".";
    std::vector<StoredSecret> found;
    GList* ours = nullptr;
    for (GList* item = items; item != nullptr; item = item->next) {
        GHashTable* attributes = secret_item_get_attributes(SECRET_ITEM(item->data));
        const auto* service = static_cast<const char*>(g_hash_table_lookup(attributes, "service"));
        const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account"));
        if (service != nullptr && account != nullptr && std::string_view(service).starts_with(prefix)) {
            found.push_back({std::string(service).substr(prefix.size()), account, {}});
            ours = g_list_append(ours, item->data);
        }
        g_hash_table_unref(attributes);
    }
    // A locked item stays locked: loading skips it and it reads as unavailable.
    if (ours != nullptr && !secret_item_load_secrets_sync(ours, nullptr, &error))
        logFailure("Reading the keyring failed", error);
    std::size_t at = 0;
    for (GList* item = ours; item != nullptr; item = item->next, ++at) {
        SecretLookup& lookup = found[at].found;
        SecretValue* value = secret_item_get_secret(SECRET_ITEM(item->data));
        if (value == nullptr) {
            lookup.kind = SecretLookup::Kind::unavailable;
            continue;
        }
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        std::string text(bytes, length);
        if (isValidUtf8(text)) lookup = {SecretLookup::Kind::found, std::move(text)};
        secret_value_unref(value);
    }
    g_list_free(ours);
    g_list_free_full(items, g_object_unref);
    return found;
}

Result<void, SecretError> SecretsStore::writeSecret(std::string_view secret, std::string_view name,
                                                    std::string_view ownerId) {
    // An item that cannot be read silently is cleared first so the new value replaces it.
    if (!read(name, ownerId)) removeSecret(name, ownerId);

    ServiceRef service(connect(true), &g_object_unref);
    if (!service) return SecretError::noKeyring();
    Attributes attributes(m_servicePrefix, ownerId, name);
    SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
    const std::string label = attributes.service + " (" + attributes.account + ")";
    GError* error = nullptr;
    // Storing replaces an item with the same attributes, so there is never a second one.
    const gboolean stored = secret_service_store_sync(service.get(), schema(), attributes.table,
                                                      SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error);
    secret_value_unref(value);
    if (stored != FALSE) return {};
    return failure("Couldn’t save " + attributes.account + " for " + std::string(ownerId) + " in the keyring", error);
}

Result<void, SecretError> SecretsStore::removeSecret(std::string_view name, std::string_view ownerId) {
    ServiceRef service(connect(false), &g_object_unref);
    if (!service) return SecretError::noKeyring();
    Attributes attributes(m_servicePrefix, ownerId, name);
    GError* error = nullptr;
    // False without an error means there was nothing to remove, which is success too.
    secret_service_clear_sync(service.get(), schema(), attributes.table, nullptr, &error);
    if (error == nullptr) return {};
    return failure("Couldn’t remove " + attributes.account + " for " + std::string(ownerId) + " from the keyring",
                   error);
}

}  // namespace nimbril
