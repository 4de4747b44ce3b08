#include "app/sources/builtins/notes/notes_store.h"

#include <cmath>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/log.h"
#include "app/model/vesk_date.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.notes";

}  // namespace

NotesStore::NotesStore(std::optional<std::filesystem::path> file) : m_file(std::move(file)) {
    if (!m_file) return;
    const auto contents = readStoredFile(*m_file);
    if (contents.ok() && !*contents) return;
    const auto saved = contents.ok() ? decode(**contents) : std::nullopt;
    if (!saved) {
        m_unreadable = true;
        logError(kLogCategory, "notes.json unreadable (" +
                                   (contents.ok() ? std::string("no notes") : contents.error().reason) +
                                   "); starting empty, and it is kept aside before the notes are next saved");
        return;
    }
    m_text = saved->text;
    m_editedAt = saved->editedAt;
}

void NotesStore::edit(std::string text, double now) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_editedAt = now;
    save();
    m_observers.deliver();
}

void NotesStore::save() {
    if (!m_file) return;
    std::error_code error;
    std::filesystem::create_directories(m_file->parent_path(), error);
    if (error) {
        logError(kLogCategory, "Couldn’t save notes: " + error.message());
        return;
    }
    if (m_unreadable) {
        if (const auto kept = setUnreadableAside(*m_file); !kept.ok()) {
            logError(kLogCategory, "Couldn’t save notes: the unreadable notes file could not be kept: " + kept.error());
            return;
        }
        m_unreadable = false;
    }
    const auto written = writeFileAtomically(*m_file, encode({m_text, m_editedAt}));
    if (!written.ok()) logError(kLogCategory, "Couldn’t save notes: " + written.error());
}

std::string NotesStore::encode(const Saved& saved) {
    // nlohmann's objects keep their keys sorted, as the file wants them.
    nlohmann::json object = nlohmann::json::object();
    object["text"] = saved.text;
    if (saved.editedAt) object["editedAt"] = formatInternetDate(std::floor(*saved.editedAt));
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<NotesStore::Saved> NotesStore::decode(std::string_view json) {
    const auto parsed = parseStoredJSON(json);
    if (!parsed.ok() || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& value = *parsed;
    const auto text = value.find("text");
    if (text == value.end() || !text->is_string()) return std::nullopt;
    Saved saved{text->get<std::string>(), std::nullopt};
    if (const auto at = value.find("editedAt"); at != value.end()) {
        if (!at->is_string()) return std::nullopt;
        // Only the form this file is written in: whole seconds in UTC with "Z".
        const std::string written = at->get<std::string>();
        saved.editedAt = parseInternetDate(written);
        if (!saved.editedAt || formatInternetDate(*saved.editedAt) != written) return std::nullopt;
    }
    return saved;
}

}  // namespace nimbril
