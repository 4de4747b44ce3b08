#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/platform/secrets/secret_storing.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/custom/custom_vesk.h"

namespace nimbril {

// The one owner of the custom vesks: the list in the person's order, the file that keeps it
// (custom-vesks.json, pretty-printed with sorted keys, written atomically) and each vesk's
// token in the secrets under "builtin.custom" as "<id>.token".
//
// A file that cannot be read gives an empty list; before the first write replaces it, it is
// moved aside once to "custom-vesks.unreadable.json" (or the first free numbered name), so what it held is never lost.
//
// Main thread only.
class CustomVeskStore {
public:
    static constexpr std::string_view kFileName = "custom-vesks.json";
    static constexpr std::string_view kTokenOwner = "builtin.custom";

    // No file: the list lives in memory only.
    CustomVeskStore(std::optional<std::filesystem::path> file, std::shared_ptr<SecretStoring> secrets);

    const std::vector<CustomVesk>& vesks() const { return m_vesks; }
    // Replaces the list without writing the file; tells the observers only when it differs.
    void setVesks(std::vector<CustomVesk> vesks);
    // Replaces the record with the same id in its place, else appends it; tells the observers
    // even when nothing changed, then writes the file.
    void save(const CustomVesk& vesk);
    // Takes out every record with the id, tells the observers, deletes the id's token (even
    // when no record had it) and writes the file.
    void remove(std::string_view id);
    // Stores the token, or deletes it when absent or empty. A keyring that cannot keep it says
    // so; nothing is ever written elsewhere.
    Result<void, SecretError> setToken(const std::optional<std::string>& token, std::string_view id);
    // The same without waiting on the keyring: reads give the new token at once, `done` hears
    // whether the keyring kept it.
    void saveToken(const std::optional<std::string>& token, std::string_view id, SecretStoring::Saved done);

    SecretStoring& secrets() const { return *m_secrets; }
    static std::string tokenName(std::string_view id);

    // Called after every change of the list.
    [[nodiscard]] Subscription observe(std::function<void()> changed) {
        return m_changes.subscribe(std::move(changed));
    }

private:
    void load();
    void write();

    std::optional<std::filesystem::path> m_file;
    std::shared_ptr<SecretStoring> m_secrets;
    std::vector<CustomVesk> m_vesks;
    HandlerList<> m_changes;
    bool m_unreadableFile = false;  // the file on disk could not be read and is still there
};

}  // namespace nimbril
