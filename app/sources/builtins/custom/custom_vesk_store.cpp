#include "app/sources/builtins/custom/custom_vesk_store.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/log.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.custom";

}  // namespace

CustomVeskStore::CustomVeskStore(std::optional<std::filesystem::path> file, std::shared_ptr<SecretStoring> secrets)
    : m_file(std::move(file)), m_secrets(secrets ? std::move(secrets) : std::make_shared<EmptySecretsStore>()) {
    load();
}

std::string CustomVeskStore::tokenName(std::string_view id) { return std::string(id) + ".token"; }

void CustomVeskStore::load() {
    if (!m_file) return;
    const auto read = readStoredFile(*m_file);
    if (read.ok() && !*read) return;
    if (!read.ok()) {
        // There but not readable whole (permissions, too large, no file in its place): the first
        // save must not replace it.
        m_unreadableFile = true;
        logWarning(kLogCategory, "custom-vesks.json cannot be opened (" + read.error().reason +
                                     "); it is kept aside at the next save");
        return;
    }
    const std::string& bytes = **read;
    std::optional<std::vector<CustomVesk>> vesks;
    if (const auto document = parseStoredJSON(bytes); document.ok()) {
        try {
            vesks = document->get<std::vector<CustomVesk>>();
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (!vesks) {
        m_vesks.clear();
        m_unreadableFile = true;
        logWarning(kLogCategory, "custom-vesks.json cannot be read; it is kept aside at the next save");
        return;
    }
    m_vesks = std::move(*vesks);
}

void CustomVeskStore::setVesks(std::vector<CustomVesk> vesks) {
    if (vesks == m_vesks) return;
    m_vesks = std::move(vesks);
    m_changes.deliver();
}

void CustomVeskStore::save(const CustomVesk& vesk) {
    const auto found =
        std::find_if(m_vesks.begin(), m_vesks.end(), [&](const CustomVesk& v) { return v.id == vesk.id; });
    if (found != m_vesks.end())
        *found = vesk;
    else
        m_vesks.push_back(vesk);
    m_changes.deliver();
    write();
}

void CustomVeskStore::remove(std::string_view id) {
    std::erase_if(m_vesks, [&](const CustomVesk& v) { return v.id == id; });
    m_changes.deliver();
    m_secrets->remove(tokenName(id), kTokenOwner);
    write();
}

Result<void, SecretError> CustomVeskStore::setToken(const std::optional<std::string>& token, std::string_view id) {
    if (token && !token->empty()) return m_secrets->writeSecret(*token, tokenName(id), kTokenOwner);
    return m_secrets->removeSecret(tokenName(id), kTokenOwner);
}

void CustomVeskStore::saveToken(const std::optional<std::string>& token, std::string_view id,
                                SecretStoring::Saved done) {
    std::optional<std::string> kept;
    if (token && !token->empty()) kept = *token;
    m_secrets->saveSecret(std::move(kept), tokenName(id), std::string(kTokenOwner), std::move(done));
}

void CustomVeskStore::write() {
    if (!m_file) return;
    std::error_code ignored;
    std::filesystem::create_directories(m_file->parent_path(), ignored);
    if (m_unreadableFile) {
        // What the person had is worth more than a clean slate: keep it beside the new file.
        if (!setUnreadableAside(*m_file).ok()) {
            logWarning(kLogCategory, "custom-vesks.json could not be kept aside, so it is not replaced");
            return;
        }
        m_unreadableFile = false;
    }
    std::string text;
    try {
        text = nlohmann::json(m_vesks).dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        return;  // text that is not UTF-8 cannot be written; the list stays in memory
    }
    if (auto written = writeFileAtomically(*m_file, text); !written.ok())
        logWarning(kLogCategory, "custom-vesks.json not written: " + written.error());
}

}  // namespace nimbril
