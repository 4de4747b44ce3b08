#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/subscription.h"

namespace nimbril {

// The one page of the notes card and the time of its last edit, kept in `notes.json`: a
// pretty-printed object with sorted keys, "editedAt" in whole seconds with "Z". Main thread only.
class NotesStore {
public:
    // The file's name in the support folder.
    static constexpr const char* kFileName = "notes.json";

    // Without a file the page lives in memory only: nothing is read, written or logged.
    explicit NotesStore(std::optional<std::filesystem::path> file);

    const std::string& text() const { return m_text; }
    std::optional<double> editedAt() const { return m_editedAt; }
    // Observers hear of changes of the text only.
    [[nodiscard]] Subscription observe(std::function<void()> handler) {
        return m_observers.subscribe(std::move(handler));
    }

    // Takes an edit made at `now` (seconds since 1970) and saves it. A file that could not be read
    // is first moved aside to "notes.unreadable.json" (or the first free numbered name), so the
    // edit never overwrites what it held.
    void edit(std::string text, double now);
    // Writes the page; a failure is logged and the page stays in memory.
    void save();

    // The file's text of a page, and the page of a file's text (none when it does not read).
    struct Saved {
        std::string text;
        std::optional<double> editedAt;
    };
    static std::string encode(const Saved& saved);
    static std::optional<Saved> decode(std::string_view json);

private:
    std::optional<std::filesystem::path> m_file;
    std::string m_text;
    std::optional<double> m_editedAt;
    // The file held something that did not read; it goes aside before the first save.
    bool m_unreadable = false;
    HandlerList<> m_observers;
};

}  // namespace nimbril
