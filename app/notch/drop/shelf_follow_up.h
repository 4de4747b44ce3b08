#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/platform/scheduler.h"

namespace nimbril {

// After files were put on the shelf: look for the shelf's card, up to 20 times 50 ms apart, and
// open it when found, but only if the notch is still open with no new drop in hand. Gives up
// quietly otherwise (the files are on the shelf either way). Main thread only.
class ShelfFollowUp {
public:
    static constexpr int kLooks = 20;
    static constexpr double kInterval = 0.05;

    struct Hooks {
        // The shelf card's id, once the card exists.
        std::function<std::optional<std::string>()> findCard;
        // The notch is open and its drop session idle.
        std::function<bool()> mayOpen;
        std::function<void(const std::string& cardID)> open;
    };

    ShelfFollowUp(Scheduler& scheduler, Hooks hooks) : m_task(scheduler), m_hooks(std::move(hooks)) {}

    // Starts looking; an earlier search is abandoned.
    void begin();
    void cancel() { m_task.cancel(); }
    bool isLooking() const { return m_task.isScheduled(); }

private:
    void look(int waits);

    ScheduledTask m_task;
    Hooks m_hooks;
};

}  // namespace nimbril
