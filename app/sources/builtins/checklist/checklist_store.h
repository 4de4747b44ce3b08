#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/checklist_content.h"
#include "app/platform/subscription.h"

namespace nimbril {

// The checklist's own list: items in display order and when each was ticked, kept in memory and
// written whole to `checklist.json` after every change (pretty-printed, sorted keys, times in
// whole UTC seconds, replaced atomically). The file is read once, when the store is made; a
// file that does not read leaves the list empty and is moved aside to
// "checklist.unreadable.json" (or the first free "-2", "-3" name) before the first save would
// overwrite it.
//
// Main thread only.
class ChecklistStore {
public:
    // An item taken out by `clearDone` with the position it had.
    using Cleared = std::vector<std::pair<std::size_t, ChecklistItem>>;

    // The longest title kept, in user-perceived characters.
    static constexpr std::size_t kTitleLimit = 200;

    // Without a file the list lives in memory only and no file is ever made.
    ChecklistStore(std::optional<std::filesystem::path> file, std::function<double()> now);

    const std::vector<ChecklistItem>& items() const { return m_items; }
    const std::map<std::string, double>& tickedAt() const { return m_tickedAt; }
    // Called after every change of the list.
    [[nodiscard]] Subscription subscribe(std::function<void()> handler) {
        return m_changes.subscribe(std::move(handler));
    }

    // Appends an item with a new id; none, changing nothing, for a title that cleans to nothing.
    std::optional<ChecklistItem> add(std::string_view title);
    void rename(std::string_view id, std::string_view title);
    // Removes every item with the id.
    void remove(std::string_view id);
    // Moves the first item with the id to `index`, clamped to the list.
    void move(std::string_view id, long long index);
    // Ticks (recording the time once) or unticks (dropping "done" and the time).
    void setDone(std::string_view id, bool done);
    // Takes out every ticked item; empty, writing nothing, when none is ticked.
    Cleared clearDone();
    // Puts cleared items back at their positions, skipping ids already in the list; always saves.
    void restore(const Cleared& cleared);
    // Takes out the ticked items ticked strictly before `cutoff`; false, writing nothing, when none.
    bool clearTicked(double cutoff);
    // The earliest tick time among ticked items.
    std::optional<double> firstTicked() const;

    // A title as it is kept: one line, trimmed, at most `kTitleLimit` characters; none when blank.
    static std::optional<std::string> cleaned(std::string_view title);

    // The file's text for a list, and the list a file's text holds (none when it does not read).
    struct Saved {
        std::vector<ChecklistItem> items;
        std::map<std::string, double> tickedAt;
    };
    static std::string encode(const Saved& saved);
    static std::optional<Saved> decode(std::string_view text);

private:
    std::vector<ChecklistItem>::iterator find(std::string_view id);
    void save();

    std::optional<std::filesystem::path> m_file;
    std::function<double()> m_now;
    std::vector<ChecklistItem> m_items;
    std::map<std::string, double> m_tickedAt;
    bool m_unreadable = false;  // the file is there but did not read, and is not moved aside yet
    HandlerList<> m_changes;
};

}  // namespace nimbril
