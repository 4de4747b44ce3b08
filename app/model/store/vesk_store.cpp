#include "app/model/store/vesk_store.h"

#include "app/model/store/vesk_store_batch.h"
#include "app/platform/log.h"
#include "app/base/icu_calendar.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.store";

bool sameInterval(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

VeskStore::VeskStore(const Clock& clock, Scheduler& scheduler, std::unique_ptr<icu::Calendar> calendar)
    : m_clock(clock), m_scheduler(scheduler), m_calendar(std::move(calendar)), m_deadlineTask(scheduler) {
    if (!m_calendar) m_calendar = makeCalendar();
}

VeskStore::~VeskStore() {
    for (const auto& [_, task] : m_flushTasks) m_scheduler.cancel(task);
}

// --- Held cards

VeskPtr VeskStore::held(const std::string& id) const {
    auto it = m_all.find(id);
    return it == m_all.end() ? nullptr : it->second;
}

VeskPtr VeskStore::vesk(const std::string& id) const { return held(id); }

void VeskStore::put(Vesk card) {
    std::string id = card.id();
    m_orderDirty.insert(id);
    m_deadlineDirty.insert(id);
    m_evictionOrder.set(card);
    m_all.insert_or_assign(std::move(id), std::make_shared<const Vesk>(std::move(card)));
}

void VeskStore::erase(const std::string& id) {
    if (m_all.erase(id) == 0) return;
    m_evictionOrder.erase(id);
    m_orderDirty.insert(id);
    m_deadlineDirty.insert(id);
}

bool VeskStore::isMuted(const VeskSource& source) const {
    if (m_mutedSources.empty()) return false;
    if (source.id == kWebhookSourceID) return m_mutedSources.contains(muteKey(source));
    return m_mutedSources.contains(source.id);
}

// --- Observed values

void VeskStore::setPeek(std::optional<Peek> peek) {
    if (peek == m_peek) return;
    if (!m_peekBefore) m_peekBefore = m_peek;
    m_peek = std::move(peek);
}

void VeskStore::setAlongside(std::optional<Peek> peek) {
    if (peek == m_alongside) return;
    if (!m_alongsideBefore) m_alongsideBefore = m_alongside;
    m_alongside = std::move(peek);
}

void VeskStore::notifyObservers() {
    // Changes made by observers open batches of their own and are announced by them.
    if (m_peekBefore && *m_peekBefore != m_peek) m_changed.insert(Property::peek);
    if (m_alongsideBefore && *m_alongsideBefore != m_alongside) m_changed.insert(Property::alongside);
    m_peekBefore.reset();
    m_alongsideBefore.reset();
    if (m_changed.empty()) return;
    const std::set<Property> changed = std::exchange(m_changed, {});
    const VeskListChange listChange = std::exchange(m_listChange, {});
    static const VeskListChange kNoChange;
    for (Property property : changed) {
        const Change change{property, property == Property::vesks ? listChange : kNoChange};
        m_observers.deliver(change);
    }
}

// --- Settings

void VeskStore::setPeekEnabled(bool enabled) {
    Batch batch(*this);
    if (enabled == m_peekEnabled) return;
    m_peekEnabled = enabled;
    m_changed.insert(Property::peekEnabled);
    markAllDeadlines();
}

void VeskStore::setWorkingHours(const WorkingHours& hours) {
    Batch batch(*this);
    if (hours == m_workingHours) return;
    m_workingHours = hours;
    m_changed.insert(Property::workingHours);
    markAllDeadlines();
}

void VeskStore::setMutedSources(std::set<std::string> keys) {
    Batch batch(*this);
    if (keys != m_mutedSources) {
        m_mutedSources = std::move(keys);
        m_changed.insert(Property::mutedSources);
    }
    m_resortAll = true;
    markAllDeadlines();
    resort();
}

void VeskStore::setQuietSources(std::set<std::string> ids) {
    Batch batch(*this);
    if (ids == m_quietSources) return;
    m_quietSources = std::move(ids);
    m_changed.insert(Property::quietSources);
}

void VeskStore::setAttentionReminderInterval(double seconds) {
    Batch batch(*this);
    if (!sameInterval(seconds, m_attentionReminderInterval)) {
        m_attentionReminderInterval = seconds;
        m_changed.insert(Property::attentionReminderInterval);
    }
    markAllDeadlines();
    scheduleDeadlines();
}

// --- Ordering and eviction

void VeskStore::resort() {
    if (m_batchDepth > 0) {
        m_resortPending = true;
        return;
    }
    publish();
}

void VeskStore::publish() {
    m_resortPending = false;
    PublishedVesks::Outcome outcome;
    // Merging a few changed cards is cheap; when many changed at once (a deadline pass, a
    // bulk acknowledgement), one sort is cheaper than many moves.
    const bool many = m_orderDirty.size() > 16 && m_orderDirty.size() * 4 > m_all.size();
    if (m_resortAll || many) {
        std::vector<VeskPtr> sorted;
        sorted.reserve(m_all.size());
        for (const auto& [_, card] : m_all) {
            if (!isMuted(card->source)) sorted.push_back(card);
        }
        std::sort(sorted.begin(), sorted.end(), [](const VeskPtr& a, const VeskPtr& b) { return comesBefore(*a, *b); });
        outcome = m_published.replaceAll(std::move(sorted));
    } else if (!m_orderDirty.empty()) {
        outcome = m_published.update(m_orderDirty, [this](const std::string& id) -> VeskPtr {
            VeskPtr card = held(id);
            return card && !isMuted(card->source) ? card : nullptr;
        });
    }
    m_resortAll = false;
    m_orderDirty.clear();

    if (outcome.published) {
        std::string changed;
        for (const std::string& id : outcome.changedIDs) {
            if (!changed.empty()) changed += ", ";
            changed += id;
        }
        logDebug(kLogCategory, "publish " + std::to_string(vesks().size()) + " vesks, changed: " + changed);
        // A second publication in one operation cannot be told card by card against the list
        // the observers last saw: they read it afresh.
        if (m_changed.contains(Property::vesks))
            m_listChange = VeskListChange{.reset = true};
        else
            m_listChange = std::move(outcome.change);
        m_changed.insert(Property::vesks);
    }
    scheduleDeadlines();
}

void VeskStore::evictLeastUrgent() {
    const std::optional<std::string> victim = m_evictionOrder.first();
    if (!victim) return;
    const std::string id = *victim;
    forget(id);
    if (m_alongside && m_alongside->veskID == id) setAlongside(std::nullopt);
    if (m_peek && m_peek->veskID == id) endPeek();
}

// --- Removal and bulk operations

void VeskStore::forget(const std::string& id) {
    dropPending(id);
    m_presses.forget(id);
    erase(id);
    forgetReminders(id);
}

void VeskStore::remove(const std::string& id) {
    Batch batch(*this);
    forget(id);
    if (m_alongside && m_alongside->veskID == id) setAlongside(std::nullopt);
    if (m_peek && m_peek->veskID == id) endPeek();
    resort();
}

void VeskStore::removeAll(const std::string& sourceID) {
    Batch batch(*this);
    std::vector<std::string> ids;
    ids.reserve(m_all.size());
    for (const auto& [id, _] : m_all) ids.push_back(id);
    for (const std::string& id : ids) {
        VeskPtr card = held(id);
        if (card && card->source.id == sourceID) forget(id);
    }
    if (m_alongside && !held(m_alongside->veskID)) setAlongside(std::nullopt);
    if (m_peek && !held(m_peek->veskID)) endPeek();
    resort();
}

void VeskStore::load(const std::vector<Vesk>& cards, std::optional<Peek> peek, std::optional<Peek> alongside) {
    Batch batch(*this);
    m_all.clear();
    m_evictionOrder.clear();
    for (const Vesk& card : cards) {
        m_all.insert_or_assign(card.id(), std::make_shared<const Vesk>(card));
        m_evictionOrder.set(card);
    }
    setPeek(std::move(peek));
    setAlongside(std::move(alongside));
    m_resortAll = true;
    markAllDeadlines();
    resort();
}

void VeskStore::show(const VeskPayload& payload, const std::string& id) {
    VeskPtr card = held(id);
    if (!card) return;
    put(withPayload(*card, payload));
}

}  // namespace nimbril
