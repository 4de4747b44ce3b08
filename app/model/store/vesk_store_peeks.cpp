#include "app/model/store/vesk_store.h"
#include "app/model/store/vesk_store_batch.h"

#include <unicode/calendar.h>

#include <algorithm>
#include <limits>

namespace nimbril {

void VeskStore::triggerPeekIfNeeded(const Vesk& card, const ListItem* item) {
    if (!m_peekEnabled) return;
    if (!workingHoursAllow(m_clock.now())) return;
    const VeskState state = card.state();
    if (!isNotable(state)) return;
    if (card.payload.quiet) return;
    if (isMuted(card.source)) return;
    if (m_quietSources.contains(card.source.id) || m_quietSources.contains(card.id())) return;

    const double now = m_clock.now();
    // A peek that just began keeps the stage against its own source unless the newcomer
    // is more urgent.
    if (m_peek) {
        VeskPtr peeked = held(m_peek->veskID);
        if (peeked && peeked->source.id == card.source.id && now - (m_peek->until - kPeekLength) < kSameSourceGuard &&
            urgencyRank(state) >= urgencyRank(m_peek->state))
            return;
    }
    if (item) {
        std::string key = card.source.id + "|" + item->id;
        if (auto last = m_itemPeeks.find(key); last != m_itemPeeks.end() && now - last->second < kItemThrottle) return;
        std::erase_if(m_itemPeeks, [now](const auto& entry) { return now - entry.second >= kItemThrottle; });
        m_itemPeeks[std::move(key)] = now;
    }

    Peek candidate{card.id(), state, now + kPeekLength, item ? std::optional(item->id) : std::nullopt};
    if (m_alongside && m_alongside->veskID == card.id()) setAlongside(std::nullopt);

    bool tookPeek = true;
    if (!m_peek || m_peek->veskID == card.id() || !held(m_peek->veskID)) {
        setPeek(candidate);
    } else if (state == VeskState::Attention || urgencyRank(state) < urgencyRank(m_peek->state)) {
        // A waiting question gives way without being kept beside.
        if (!questionWaits() && m_peek->until > now) setAlongside(m_peek);
        setPeek(candidate);
    } else {
        setAlongside(candidate);
        tookPeek = false;
    }

    if (tookPeek && state == VeskState::Attention) {
        m_attentionReminderCounts[card.id()] = 0;
        m_lastAttentionReminderAt[card.id()] = now;
        m_deadlineDirty.insert(card.id());
    }
}

bool VeskStore::workingHoursAllow(double date) const {
    // Without any calendar the hours cannot be judged; the notch then behaves as if they
    // were off rather than staying silent for good.
    return !m_calendar || m_workingHours.allows(date, *m_calendar);
}

bool VeskStore::questionWaits() const {
    if (!m_peek || m_peek->state != VeskState::Attention) return false;
    VeskPtr card = held(m_peek->veskID);
    if (!card) return false;
    if (m_peek->itemID) {
        if (const ListContent* list = card->payload.content.as<ListContent>()) {
            auto item = std::find_if(list->items.begin(), list->items.end(),
                                     [&](const ListItem& entry) { return entry.id == *m_peek->itemID; });
            return item != list->items.end() && item->state == VeskState::Attention;
        }
    }
    return card->state() == VeskState::Attention;
}

std::optional<double> VeskStore::peekEnds() const {
    if (!m_peek || m_peekHeld) return std::nullopt;
    return std::max(m_peek->until, m_peekGraceUntil.value_or(-std::numeric_limits<double>::infinity()));
}

void VeskStore::holdPeek(bool held) {
    Batch batch(*this);
    if (!m_peek || m_peekHeld == held) return;
    m_peekHeld = held;
    if (held) {
        m_peekGraceUntil.reset();
    } else {
        m_peekGraceUntil = m_clock.now() + kHoldGrace;
    }
    scheduleDeadlines();
}

void VeskStore::endPeek() {
    setPeek(std::nullopt);
    m_peekHeld = false;
    m_peekGraceUntil.reset();
    if (!m_alongside) return;
    const Peek beside = *m_alongside;
    setAlongside(std::nullopt);
    const double now = m_clock.now();
    if (beside.until > now && held(beside.veskID)) {
        setPeek(Peek{beside.veskID, beside.state, std::max(beside.until, now + kPromotedPeekLeast), beside.itemID});
    }
}

void VeskStore::dismissPeek() {
    Batch batch(*this);
    if (!m_peek) return;
    const std::string id = m_peek->veskID;
    acknowledgeCard(id);
    if (m_peek && m_peek->veskID == id) endPeek();
    scheduleDeadlines();
}

void VeskStore::clearPeeks() {
    Batch batch(*this);
    setPeek(std::nullopt);
    setAlongside(std::nullopt);
    m_peekHeld = false;
    scheduleDeadlines();
}

// --- Attention reminders and acknowledgement

int VeskStore::attentionReminderCount(const std::string& id) const {
    auto it = m_attentionReminderCounts.find(id);
    return it == m_attentionReminderCounts.end() ? 0 : it->second;
}

std::optional<double> VeskStore::nextAttentionReminder(const Vesk& card) const {
    if (!m_peekEnabled || !(m_attentionReminderInterval > 0) || !card.needsAttention() ||
        card.payload.actions.empty() || isMuted(card.source) ||
        attentionReminderCount(card.id()) >= kMaxAttentionReminders)
        return std::nullopt;
    auto last = m_lastAttentionReminderAt.find(card.id());
    const double base = last != m_lastAttentionReminderAt.end() ? last->second : card.stateChangedAt;
    const double reminder = base + m_attentionReminderInterval;
    return m_calendar ? m_workingHours.nextAllowed(reminder, *m_calendar) : reminder;
}

void VeskStore::fireAttentionReminder(const Vesk& card, double at) {
    int& count = m_attentionReminderCounts[card.id()];
    if (count < std::numeric_limits<int>::max()) ++count;
    m_lastAttentionReminderAt[card.id()] = at;
    m_deadlineDirty.insert(card.id());
    setPeek(Peek{card.id(), VeskState::Attention, at + kPeekLength, std::nullopt});
}

void VeskStore::forgetReminders(const std::string& id) {
    m_attentionReminderCounts.erase(id);
    m_lastAttentionReminderAt.erase(id);
    m_deadlineDirty.insert(id);
}

void VeskStore::acknowledgeCard(const std::string& id) {
    VeskPtr card = held(id);
    if (!card || card->isAcknowledged) return;
    Vesk seen = *card;
    seen.isAcknowledged = true;
    seen.loudUntil.reset();
    put(std::move(seen));
    forgetReminders(id);
    if (m_peek && m_peek->veskID == id) endPeek();
    if (m_alongside && m_alongside->veskID == id) setAlongside(std::nullopt);
    resort();
}

void VeskStore::acknowledge(const std::string& id) {
    Batch batch(*this);
    acknowledgeCard(id);
}

void VeskStore::acknowledgeAll() {
    Batch batch(*this);
    std::vector<VeskPtr> cards;
    cards.reserve(m_all.size());
    for (const auto& [_, card] : m_all) cards.push_back(card);
    for (const VeskPtr& card : cards) {
        const VeskState own = card->payload.state;
        const bool troubled = (own == VeskState::Stalled || own == VeskState::Failure) &&
                              (!card->isAcknowledged || card->loudUntil.has_value());
        if (!card->needsAttention() && !card->isUnseenOutcome() && !troubled) continue;
        Vesk seen = *card;
        seen.isAcknowledged = true;
        seen.loudUntil.reset();
        put(std::move(seen));
        forgetReminders(card->id());
    }
    setPeek(std::nullopt);
    setAlongside(std::nullopt);
    m_peekHeld = false;
    resort();
}

}  // namespace nimbril
