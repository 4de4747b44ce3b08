#include "app/platform/secrets/background_secrets_store.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "app/platform/background_work.h"

namespace nimbril {

struct BackgroundSecretsStore::State : std::enable_shared_from_this<State> {
    using Key = std::pair<std::string, std::string>;  // owner, name
    // Runs on a worker thread; what it returns runs on the main thread.
    using Job = std::function<BackgroundWork::FollowUp()>;

    struct Entry {
        std::optional<SecretLookup> known;  // none: the keyring must be asked
        int saving = 0;                     // saves under way
        std::optional<std::string> saved;   // the latest of them; none removes
        bool asking = false;
    };
    enum class Listing { underWay, complete, failed };

    State(std::shared_ptr<SecretStoring> store, BackgroundWork& work)
        : keyring(std::move(store)), background(work), mainThread(std::this_thread::get_id()) {}

    // Main thread only.
    void enqueue(Job job) {
        queue.push_back(std::move(job));
        if (!busy) startNext();
    }

    void startNext() {
        if (queue.empty()) {
            busy = false;
            return;
        }
        busy = true;
        Job job = std::move(queue.front());
        queue.pop_front();
        background.run([self = shared_from_this(), job = std::move(job)]() -> BackgroundWork::FollowUp {
            BackgroundWork::FollowUp then = job();
            return [self, then = std::move(then)] {
                if (then) then();
                self->startNext();
            };
        });
    }

    void changed() const {
        if (onChange) onChange();
    }

    void list() {
        enqueue([self = shared_from_this()]() -> BackgroundWork::FollowUp {
            std::optional<std::vector<StoredSecret>> listed = self->keyring->everySecret();
            std::lock_guard lock(self->mutex);
            self->listing = listed ? Listing::complete : Listing::failed;
            for (StoredSecret& secret : listed.value_or(std::vector<StoredSecret>{})) {
                Entry& entry = self->entries[{std::move(secret.ownerId), std::move(secret.name)}];
                // A save made meanwhile knows better; a locked item is asked again when read.
                if (entry.saving == 0 && !entry.known && secret.found.kind != SecretLookup::Kind::unavailable)
                    entry.known = std::move(secret.found);
            }
            return [self] { self->changed(); };
        });
    }

    // On the main thread: one question for the keyring about this secret, marked as asked.
    void ask(const Key& key) {
        enqueue([self = shared_from_this(), key]() -> BackgroundWork::FollowUp {
            SecretLookup found = self->keyring->lookup(key.second, key.first);
            bool learned = false;
            {
                std::lock_guard lock(self->mutex);
                Entry& entry = self->entries[key];
                entry.asking = false;
                learned = entry.saving == 0 && !entry.known && found.kind != SecretLookup::Kind::unavailable;
                if (learned) entry.known = std::move(found);
            }
            if (!learned) return {};
            return [self] { self->changed(); };
        });
    }

    SecretLookup lookup(const Key& key) {
        {
            std::lock_guard lock(mutex);
            auto found = entries.find(key);
            if (found != entries.end() && found->second.saving > 0) {
                if (!found->second.saved) return {SecretLookup::Kind::absent, {}};
                return {SecretLookup::Kind::found, *found->second.saved};
            }
            if (found != entries.end() && found->second.known) return *found->second.known;
            if (found == entries.end() && listing == Listing::complete) return {SecretLookup::Kind::absent, {}};
            // The listing will answer; other threads leave the asking to the main thread.
            if (listing == Listing::underWay || std::this_thread::get_id() != mainThread)
                return {SecretLookup::Kind::unavailable, {}};
            Entry& entry = found != entries.end() ? found->second : entries[key];
            if (entry.asking) return {SecretLookup::Kind::unavailable, {}};
            entry.asking = true;
        }
        ask(key);
        return {SecretLookup::Kind::unavailable, {}};
    }

    void save(const Key& key, std::optional<std::string> secret, Saved done) {
        {
            std::lock_guard lock(mutex);
            Entry& entry = entries[key];
            ++entry.saving;
            entry.saved = secret;
        }
        enqueue([self = shared_from_this(), key, secret = std::move(secret),
                 done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
            Result<void, SecretError> result = secret ? self->keyring->writeSecret(*secret, key.second, key.first)
                                                      : self->keyring->removeSecret(key.second, key.first);
            {
                std::lock_guard lock(self->mutex);
                Entry& entry = self->entries[key];
                --entry.saving;
                if (result.ok())
                    entry.known = secret ? SecretLookup{SecretLookup::Kind::found, *secret}
                                         : SecretLookup{SecretLookup::Kind::absent, {}};
                else
                    entry.known.reset();  // what the keyring holds now is for it to say
                if (entry.saving == 0) entry.saved.reset();
            }
            return [self, result = std::move(result), done = std::move(done)]() mutable {
                const bool refused = !result.ok();
                if (done) done(std::move(result));
                if (refused) self->changed();
            };
        });
    }

    std::shared_ptr<SecretStoring> keyring;
    BackgroundWork& background;
    const std::thread::id mainThread;
    mutable std::mutex mutex;
    std::map<Key, Entry> entries;
    Listing listing = Listing::underWay;
    // Main thread only.
    std::deque<Job> queue;
    bool busy = false;
    std::function<void()> onChange;
};

BackgroundSecretsStore::BackgroundSecretsStore(std::shared_ptr<SecretStoring> keyring, BackgroundWork& background)
    : m_state(std::make_shared<State>(std::move(keyring), background)) {
    m_state->list();
}

BackgroundSecretsStore::~BackgroundSecretsStore() {
    // Work under way keeps the state; its answers find nobody to tell.
    m_state->onChange = nullptr;
}

std::optional<std::string> BackgroundSecretsStore::read(std::string_view name, std::string_view ownerId) const {
    SecretLookup found = lookup(name, ownerId);
    if (found.kind != SecretLookup::Kind::found) return std::nullopt;
    return std::move(found.secret);
}

SecretLookup BackgroundSecretsStore::lookup(std::string_view name, std::string_view ownerId) const {
    return m_state->lookup({std::string(ownerId), std::string(name)});
}

Result<void, SecretError> BackgroundSecretsStore::writeSecret(std::string_view secret, std::string_view name,
                                                              std::string_view ownerId) {
    saveSecret(std::string(secret), std::string(name), std::string(ownerId), {});
    return {};
}

Result<void, SecretError> BackgroundSecretsStore::removeSecret(std::string_view name, std::string_view ownerId) {
    saveSecret(std::nullopt, std::string(name), std::string(ownerId), {});
    return {};
}

void BackgroundSecretsStore::saveSecret(std::optional<std::string> secret, std::string name, std::string ownerId,
                                        Saved done) {
    m_state->save({std::move(ownerId), std::move(name)}, std::move(secret), std::move(done));
}

bool BackgroundSecretsStore::isSettled() const {
    std::lock_guard lock(m_state->mutex);
    return !m_state->busy && m_state->listing != State::Listing::underWay;
}

void BackgroundSecretsStore::setOnChange(std::function<void()> changed) { m_state->onChange = std::move(changed); }

}  // namespace nimbril
