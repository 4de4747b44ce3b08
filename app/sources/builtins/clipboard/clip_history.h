#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/subscription.h"
#include "app/sources/builtins/clipboard/clip.h"

namespace nimbril {

// The recent copies, newest first, within fixed limits. Lives for the whole process and keeps
// nothing on disk. Main thread only.
class ClipHistory {
public:
    static constexpr std::size_t kMaxClips = 30;
    static constexpr std::size_t kImageBudget = 104'857'600;

    // The one history of the process, empty at first.
    static ClipHistory& shared();

    const std::vector<Clip>& clips() const { return m_clips; }
    // Observers hear only when the list differs from the one before.
    void setClips(std::vector<Clip> clips);
    [[nodiscard]] Subscription observe(std::function<void()> handler) {
        return m_observers.subscribe(std::move(handler));
    }

    // Records a new copy at the front: the same copy goes, the oldest images go once the image
    // bytes pass the budget (never the new clip), and 30 stay at most.
    void add(Clip clip);
    std::optional<Clip> clip(const std::string& id) const;
    // Names the app a clip was copied from, once its name is known after the clip was recorded;
    // a clip that names one already, or no clip of that id, is left alone.
    void nameApp(const std::string& id, const std::string& app);
    // Observers hear even when no clip had that id.
    void remove(const std::string& id);
    // Drops the files that no longer exist, and files clips left without any.
    void pruneMissingFiles();
    // Puts cleared clips back after the current ones, leaving out those copied again meanwhile.
    void restore(const std::vector<Clip>& cleared);

private:
    void tell();

    std::vector<Clip> m_clips;
    HandlerList<> m_observers;
};

}  // namespace nimbril
