#pragma once

#include <memory>

#include "app/platform/secrets/secret_storing.h"

namespace nimbril {

class BackgroundWork;

// The application's secrets, with every call to the keyring made off the main thread: a keyring
// that is slow, or waits for the person to answer the desktop's prompt, never holds up the notch,
// the settings window or the local API.
//
// Reads answer at once from what is known: the store lists the keyring's secrets of its prefix in
// the background when it is made, and learns each save's outcome. A secret it cannot know yet (the
// listing is under way, or the keyring could not list) reads as unavailable, and a read of it
// asks the keyring in the background. From a save on, reads give the saved value (none for a
// removal) until the keyring answers; a refusal forgets it, so that reads ask the keyring again.
// Saves go to the keyring one at a time in the order they were made.
//
// Saves and their answers belong to the main thread; reads may come from any thread.
class BackgroundSecretsStore final : public SecretStoring {
public:
    // `keyring` is called from worker threads only, one call at a time.
    BackgroundSecretsStore(std::shared_ptr<SecretStoring> keyring, BackgroundWork& background);
    ~BackgroundSecretsStore() override;
    BackgroundSecretsStore(const BackgroundSecretsStore&) = delete;
    BackgroundSecretsStore& operator=(const BackgroundSecretsStore&) = delete;

    std::optional<std::string> read(std::string_view name, std::string_view ownerId) const override;
    SecretLookup lookup(std::string_view name, std::string_view ownerId) const override;
    // The save is under way when these return: they succeed at once, and a refusal reaches the
    // log. Callers that can tell the person use saveSecret.
    Result<void, SecretError> writeSecret(std::string_view secret, std::string_view name,
                                          std::string_view ownerId) override;
    Result<void, SecretError> removeSecret(std::string_view name, std::string_view ownerId) override;
    void saveSecret(std::optional<std::string> secret, std::string name, std::string ownerId, Saved done) override;

    // Whether no save or read of the keyring is under way.
    bool isSettled() const;
    // Called on the main thread whenever the keyring's answer changed what a read gives.
    void setOnChange(std::function<void()> changed);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace nimbril
