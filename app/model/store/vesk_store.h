#pragma once

#include "app/model/store/deadline_index.h"
#include "app/model/store/eviction_index.h"
#include "app/model/store/peek.h"
#include "app/model/store/press_book.h"
#include "app/model/store/published_vesks.h"
#include "app/model/store/vesk_list_change.h"
#include "app/model/store/vesk.h"
#include "app/model/store/vesk_message.h"
#include "app/model/vesk_action.h"
#include "app/platform/subscription.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/model/working_hours.h"

#include <unicode/uversion.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace nimbril {

// The one owner of every live card. Producers hand it messages; it orders their updates,
// lets a card change at most once a second, publishes the cards in urgency order, decides
// which card peeks out of the closed notch, reminds about cards that wait for the person,
// shows presses at once and ages, removes and evicts cards.
//
// Main thread only. Time comes from the injected clock and every wait goes through the
// injected scheduler, so the whole store runs under a test clock. Observers hear of a
// change once the operation that made it has finished, and only when the observed value
// really changed.
class VeskStore {
public:
    enum class Property {
        vesks,
        peek,
        alongside,
        peekEnabled,
        workingHours,
        mutedSources,
        quietSources,
        attentionReminderInterval,
    };
    // What an observer is told: which value changed and, for the cards, how the list changed.
    struct Change {
        Property property;
        const VeskListChange& vesks;  // empty unless `property` is `vesks`
    };
    using Observer = std::function<void(const Change&)>;

    static constexpr std::size_t kCapacity = 500;
    static constexpr double kCoalescingWindow = 1.0;
    static constexpr double kLoudness = 4.0;
    static constexpr double kDefaultDismissAfter = 600.0;
    static constexpr double kPeekLength = 4.5;
    static constexpr double kSameSourceGuard = 3.0;
    static constexpr double kItemThrottle = 9.0;
    static constexpr double kPromotedPeekLeast = 3.0;
    static constexpr double kHoldGrace = 1.2;
    static constexpr double kDeadlineSlack = 0.02;
    static constexpr int kMaxAttentionReminders = 3;

    // `calendar` decides working hours; null means the system's current calendar.
    VeskStore(const Clock& clock, Scheduler& scheduler, std::unique_ptr<icu::Calendar> calendar = nullptr);
    ~VeskStore();
    VeskStore(const VeskStore&) = delete;
    VeskStore& operator=(const VeskStore&) = delete;

    // --- Receiving

    // The only way a card arrives, changes or ends. The source matters for updates only.
    void receive(VeskMessage message, const VeskSource& source);
    // The messages one after another, as one operation: each is received as it would be alone,
    // and observers hear of them all once, when the last has been taken in.
    void receive(std::vector<VeskMessage> messages, const VeskSource& source);
    // The newest seq known for a card: its pending update's, else the held card's.
    std::optional<std::int64_t> latestSeq(const std::string& id) const;
    // The person answered the card: its next update skips coalescing when it comes
    // before `until`.
    void markAnswering(const std::string& id, double until);

    // --- Reading

    // The published list: held cards minus muted ones, in card order.
    const std::vector<VeskPtr>& vesks() const { return m_published.list(); }
    // The freshest copy of a held card, muted ones included; null when none.
    VeskPtr vesk(const std::string& id) const;
    const std::optional<Peek>& peek() const { return m_peek; }
    const std::optional<Peek>& alongside() const { return m_alongside; }
    // When the current peek ends by time; none while held or when nothing peeks.
    std::optional<double> peekEnds() const;
    // The peek shows a question that still waits for an answer.
    bool questionWaits() const;
    const PressBook& presses() const { return m_presses; }
    int attentionReminderCount(const std::string& id) const;

    // --- Settings

    bool peekEnabled() const { return m_peekEnabled; }
    void setPeekEnabled(bool enabled);
    const WorkingHours& workingHours() const { return m_workingHours; }
    void setWorkingHours(const WorkingHours& hours);
    // Mute keys whose cards are left out of the list and never peek or remind. Setting it
    // always re-sorts.
    const std::set<std::string>& mutedSources() const { return m_mutedSources; }
    void setMutedSources(std::set<std::string> keys);
    // Source ids and card ids whose cards never peek but still show.
    const std::set<std::string>& quietSources() const { return m_quietSources; }
    void setQuietSources(std::set<std::string> ids);
    // Seconds between reminders; 0, negative or NaN switch them off. Setting it always
    // replans the deadlines.
    double attentionReminderInterval() const { return m_attentionReminderInterval; }
    void setAttentionReminderInterval(double seconds);

    // --- Removal and bulk operations

    void remove(const std::string& id);
    void removeAll(const std::string& sourceID);
    // Replaces every card and both peeks at once, for still images.
    void load(const std::vector<Vesk>& cards, std::optional<Peek> peek, std::optional<Peek> alongside);

    // --- Peeks, reported by the notch

    void holdPeek(bool held);
    void dismissPeek();
    void clearPeeks();

    // --- Acknowledgement

    void acknowledge(const std::string& id);
    void acknowledgeAll();

    // --- Presses forwarded to a producer

    // Records a press and returns its id; none when the card is gone or the same action
    // is still in flight.
    std::optional<std::string> beginPress(const VeskAction& action, const std::string& id);
    // The forward returned; `answered` may name per card the seq that carries the answer.
    void endPress(const std::string& pressID, bool succeeded, const std::map<std::string, std::int64_t>& answered);

    // --- Observers

    // Observers may subscribe or end their subscriptions while they are told.
    [[nodiscard]] Subscription observe(Observer observer) { return m_observers.subscribe(std::move(observer)); }

private:
    struct PendingUpdate {
        VeskPayload payload;
        VeskSource source;
    };
    class Batch;

    // Receiving
    void ingest(VeskPayload payload, const VeskSource& source);
    void end(const VeskEnd& message);
    void apply(VeskPayload payload, const VeskSource& source);
    void flush(const std::string& id);
    void dropPending(const std::string& id);

    // Ordering, eviction and removal
    // Asks for the list to be brought up to date; it is, once, when the outermost operation ends.
    void resort();
    void publish();
    void evictLeastUrgent();
    void forget(const std::string& id);
    void show(const VeskPayload& payload, const std::string& id);

    // Peeks and reminders
    bool workingHoursAllow(double date) const;
    void triggerPeekIfNeeded(const Vesk& card, const ListItem* item);
    void endPeek();
    void acknowledgeCard(const std::string& id);
    std::optional<double> nextAttentionReminder(const Vesk& card) const;
    void fireAttentionReminder(const Vesk& card, double at);
    void forgetReminders(const std::string& id);

    // Deadlines
    void scheduleDeadlines();
    void processDeadlines();
    std::optional<double> ownDeadline(const Vesk& card) const;

    // Held cards; every change goes through these so the list, the plan and the eviction order
    // follow.
    VeskPtr held(const std::string& id) const;
    void put(Vesk card);
    void erase(const std::string& id);
    void markAllDeadlines() { m_allDeadlinesDirty = true; }
    bool isMuted(const VeskSource& source) const;

    // Observed values
    void setPeek(std::optional<Peek> peek);
    void setAlongside(std::optional<Peek> peek);
    void notifyObservers();

    const Clock& m_clock;
    Scheduler& m_scheduler;
    std::unique_ptr<icu::Calendar> m_calendar;

    PublishedVesks m_published;
    std::optional<Peek> m_peek;
    std::optional<Peek> m_alongside;
    bool m_peekEnabled = true;
    WorkingHours m_workingHours;
    std::set<std::string> m_mutedSources;
    std::set<std::string> m_quietSources;
    double m_attentionReminderInterval = 0;

    std::unordered_map<std::string, VeskPtr> m_all;
    bool m_peekHeld = false;
    std::optional<double> m_peekGraceUntil;
    std::int64_t m_arrivals = 0;
    std::unordered_map<std::string, PendingUpdate> m_pending;
    std::unordered_map<std::string, Scheduler::TaskId> m_flushTasks;
    ScheduledTask m_deadlineTask;
    std::unordered_map<std::string, int> m_attentionReminderCounts;
    std::unordered_map<std::string, double> m_itemPeeks;
    PressBook m_presses;
    std::unordered_map<std::string, double> m_lastAttentionReminderAt;
    std::unordered_map<std::string, double> m_answering;

    // Cards changed since the list was last brought up to date, and since the deadlines
    // were last planned.
    std::unordered_set<std::string> m_orderDirty;
    bool m_resortAll = false;
    bool m_resortPending = false;
    std::unordered_set<std::string> m_deadlineDirty;
    bool m_allDeadlinesDirty = false;
    DeadlineIndex m_deadlines;
    EvictionIndex m_evictionOrder;

    // Observers and the changes they have not heard of yet.
    HandlerList<const Change&> m_observers;
    int m_batchDepth = 0;
    std::set<Property> m_changed;
    VeskListChange m_listChange;
    std::optional<std::optional<Peek>> m_peekBefore;
    std::optional<std::optional<Peek>> m_alongsideBefore;
};

}  // namespace nimbril
