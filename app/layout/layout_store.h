#pragma once

#include "app/layout/notch_layout.h"
#include "app/platform/subscription.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace nimbril {

// Holds the one layout of the running application and keeps it in layout.json. Readers observe
// it; changes go through replace(), which saves. Main thread only.
class LayoutStore {
public:
    using Fallback = std::function<NotchLayout()>;
    using Observer = std::function<void()>;

    // Loads `file` (none: memory only). A missing or unreadable file starts from `fallback`;
    // a file that is present but holds no decodable layout is first copied aside to
    // layout.unreadable.json (replacing an older copy once the new one is whole); one that cannot
    // be read whole (too large, not readable, a FIFO or a folder in its place) is moved there.
    // Where the copy cannot be made or the file cannot move, the file is left as it is and never
    // saved over this run. Either says so in one line. Never saves.
    LayoutStore(std::optional<std::filesystem::path> file, const Fallback& fallback);

    const NotchLayout& layout() const { return m_layout; }
    const std::optional<std::filesystem::path>& file() const { return m_file; }

    // Sets the layout without saving; observers hear of it only when it differs.
    void setLayout(NotchLayout layout);
    // Sets and saves a layout that differs from the current one; an equal layout changes nothing.
    // A failed save is logged and the layout stays as set.
    void replace(NotchLayout layout);

    // Observers may subscribe or end their subscriptions while they are told.
    [[nodiscard]] Subscription observe(Observer observer) { return m_observers.subscribe(std::move(observer)); }

    // Where an unreadable layout file is set aside first: "layout.json" -> "layout.unreadable.json"
    // (then "layout.unreadable-2.json" and so on, beside the earlier ones).
    static std::filesystem::path sideCopyPath(const std::filesystem::path& file);

private:
    void load(const Fallback& fallback);
    void save() const;
    void notify();

    NotchLayout m_layout;
    std::optional<std::filesystem::path> m_file;
    bool m_keptInMemory = false;  // the file is the layout's only copy: never written over this run
    HandlerList<> m_observers;
};

// The fallback the application starts from when it has no layout file: while onboarding is still
// to come, an empty layout with five tools for the first run to fill; otherwise the essentials
// starter setup.
NotchLayout initialLayout(bool onboardingPending);

}  // namespace nimbril
