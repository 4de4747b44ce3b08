#include "app/model/store/vesk_store.h"
#include "app/model/store/vesk_store_batch.h"

#include <cmath>

namespace nimbril {
namespace {

void keepEarlier(std::optional<double>& earliest, std::optional<double> candidate) {
    // A NaN can never fall due; planning for it would wake the store over and over.
    if (!candidate || std::isnan(*candidate)) return;
    if (!earliest || *candidate < *earliest) earliest = candidate;
}

bool due(const std::optional<double>& deadline, double now) { return deadline && *deadline <= now; }

}  // namespace

std::optional<double> VeskStore::ownDeadline(const Vesk& card) const {
    std::optional<double> earliest;
    if (!card.isStale) keepEarlier(earliest, card.payload.staleAfter);
    keepEarlier(earliest, card.loudUntil);
    keepEarlier(earliest, card.removeAt);
    keepEarlier(earliest, nextAttentionReminder(card));
    return earliest;
}

void VeskStore::scheduleDeadlines() {
    m_deadlineTask.cancel();

    if (m_allDeadlinesDirty) {
        m_deadlines.clear();
        for (const auto& [id, card] : m_all) m_deadlines.set(id, ownDeadline(*card));
    } else {
        for (const std::string& id : m_deadlineDirty) {
            VeskPtr card = held(id);
            m_deadlines.set(id, card ? ownDeadline(*card) : std::nullopt);
        }
    }
    m_allDeadlinesDirty = false;
    m_deadlineDirty.clear();

    std::optional<double> earliest = m_deadlines.earliest();
    keepEarlier(earliest, peekEnds());
    if (m_alongside && !m_peekHeld) keepEarlier(earliest, m_alongside->until);
    keepEarlier(earliest, m_presses.nextDeadline());
    if (!earliest) return;

    double delay = *earliest - m_clock.now();
    if (!(delay > 0)) delay = 0;
    // The scheduler caps the wait, so a deadline years away neither overflows a timer nor
    // wakes the store in a loop.
    m_deadlineTask.schedule(delay + kDeadlineSlack, [this] { processDeadlines(); });
}

void VeskStore::processDeadlines() {
    Batch batch(*this);
    const double now = m_clock.now();

    std::vector<VeskPtr> snapshot;
    snapshot.reserve(m_all.size());
    for (const auto& [_, card] : m_all) snapshot.push_back(card);
    for (const VeskPtr& card : snapshot) {
        const std::string& id = card->id();
        const std::optional<double> reminder = nextAttentionReminder(*card);
        if (due(card->removeAt, now)) {
            erase(id);
            forgetReminders(id);
            continue;
        }
        const bool turnsStale = !card->isStale && due(card->payload.staleAfter, now);
        const bool quietens = due(card->loudUntil, now);
        if (turnsStale || quietens) {
            Vesk aged = *card;
            if (turnsStale) aged.isStale = true;
            if (quietens) aged.loudUntil.reset();
            put(std::move(aged));
        }
        if (due(reminder, now)) fireAttentionReminder(*card, now);
    }

    if (m_alongside && (!held(m_alongside->veskID) || (!m_peekHeld && m_alongside->until <= now)))
        setAlongside(std::nullopt);
    if (m_peek && (due(peekEnds(), now) || !held(m_peek->veskID))) endPeek();

    for (auto& [id, payload] : m_presses.expire(now)) show(payload, id);
    auto pressedByCard = m_presses.pressedKeysByCard();
    std::vector<Vesk> repressed;
    for (const auto& [id, card] : m_all) {
        std::set<std::string> expected;
        if (auto keys = pressedByCard.find(id); keys != pressedByCard.end()) expected = std::move(keys->second);
        if (card->pressed == expected) continue;
        Vesk updated = *card;
        updated.pressed = std::move(expected);
        repressed.push_back(std::move(updated));
    }
    for (Vesk& card : repressed) put(std::move(card));
    resort();
}

}  // namespace nimbril
