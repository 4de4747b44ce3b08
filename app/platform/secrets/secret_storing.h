#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// Why a secret could not be saved or removed, as a sentence for the person. It never holds
// the secret itself.
struct SecretError {
    std::string message;

    const std::string& description() const { return message; }

    static SecretError noKeyring() {
        return {"Couldn’t reach a keyring: no Secret Service is running, so nothing was saved."};
    }
};

// What a quiet read found. `unavailable` (no keyring answers, the item is locked, the service
// failed) may end without anyone saving anything, so callers that keep reads must not keep it.
struct SecretLookup {
    enum class Kind { found, absent, unavailable };
    Kind kind = Kind::absent;
    std::string secret;  // only when found
};

// One secret found by a listing: its owner, its name and what a read of it gives.
struct StoredSecret {
    std::string ownerId;
    std::string name;
    SecretLookup found;
};

// The contract every user of secrets codes against. Nothing throws: a read that fails or
// would need the person's approval is "no secret"; writes and removals report a Boolean, or
// their Result when the caller can show the error. Secrets never go to a plain file, a log line or a
// message.
class SecretStoring {
public:
    // The outcome of a save, on the thread that asked for it.
    using Saved = std::function<void(Result<void, SecretError>)>;

    virtual ~SecretStoring() = default;

    virtual std::optional<std::string> read(std::string_view name, std::string_view ownerId) const = 0;
    virtual Result<void, SecretError> writeSecret(std::string_view secret, std::string_view name,
                                                  std::string_view ownerId) = 0;
    // Succeeds when no such secret exists afterwards.
    virtual Result<void, SecretError> removeSecret(std::string_view name, std::string_view ownerId) = 0;
    virtual bool exists(std::string_view name, std::string_view ownerId) const {
        return read(name, ownerId).has_value();
    }
    // Like read, telling a missing secret apart from a keyring that could not say.
    virtual SecretLookup lookup(std::string_view name, std::string_view ownerId) const {
        auto secret = read(name, ownerId);
        if (!secret) return {SecretLookup::Kind::absent, {}};
        return {SecretLookup::Kind::found, std::move(*secret)};
    }

    // Stores the secret, or with none removes it, without the caller waiting on a keyring: reads
    // give the new value from this call on unless the keyring refuses it. `done` (may be empty)
    // hears the outcome, later on the caller's thread from a store that waits on a keyring, at
    // once from one that keeps its secrets itself.
    virtual void saveSecret(std::optional<std::string> secret, std::string name, std::string ownerId, Saved done) {
        Result<void, SecretError> saved = secret ? writeSecret(*secret, name, ownerId) : removeSecret(name, ownerId);
        if (done) done(std::move(saved));
    }

    // Every secret under the store's prefix; none when they cannot be listed.
    virtual std::optional<std::vector<StoredSecret>> everySecret() const { return std::nullopt; }

    bool write(std::string_view secret, std::string_view name, std::string_view ownerId) {
        return writeSecret(secret, name, ownerId).ok();
    }
    bool remove(std::string_view name, std::string_view ownerId) { return removeSecret(name, ownerId).ok(); }
};

// The service name of one owner's secrets: the prefix, ".", the owner's id.
inline std::string secretServiceName(std::string_view servicePrefix, std::string_view ownerId) {
    std::string service(servicePrefix);
    service += '.';
    service += ownerId;
    return service;
}

// Keeps nothing: backs throwaway preference stores (previews) where nothing may be saved.
class EmptySecretsStore final : public SecretStoring {
public:
    std::optional<std::string> read(std::string_view, std::string_view) const override { return std::nullopt; }
    Result<void, SecretError> writeSecret(std::string_view, std::string_view, std::string_view) override { return {}; }
    Result<void, SecretError> removeSecret(std::string_view, std::string_view) override { return {}; }
    bool exists(std::string_view, std::string_view) const override { return false; }
};

}  // namespace nimbril
