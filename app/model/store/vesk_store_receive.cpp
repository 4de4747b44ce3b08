#include "app/model/store/newly_notable_item.h"
#include "app/model/store/vesk_store.h"
#include "app/model/store/vesk_store_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbril {

void VeskStore::receive(VeskMessage message, const VeskSource& source) {
    Batch batch(*this);
    if (auto* update = std::get_if<VeskUpdate>(&message)) {
        ingest(std::move(update->payload), source);
    } else if (const auto* ended = std::get_if<VeskEnd>(&message)) {
        end(*ended);
    } else if (const auto* removed = std::get_if<VeskRemove>(&message)) {
        remove(removed->id);
    }
}

void VeskStore::receive(std::vector<VeskMessage> messages, const VeskSource& source) {
    Batch batch(*this);
    for (VeskMessage& message : messages) receive(std::move(message), source);
}

std::optional<std::int64_t> VeskStore::latestSeq(const std::string& id) const {
    if (auto pending = m_pending.find(id); pending != m_pending.end()) return pending->second.payload.seq;
    if (VeskPtr card = held(id)) return card->payload.seq;
    return std::nullopt;
}

void VeskStore::markAnswering(const std::string& id, double until) { m_answering[id] = until; }

void VeskStore::dropPending(const std::string& id) {
    if (auto task = m_flushTasks.find(id); task != m_flushTasks.end()) {
        m_scheduler.cancel(task->second);
        m_flushTasks.erase(task);
    }
    m_pending.erase(id);
}

void VeskStore::ingest(VeskPayload payload, const VeskSource& source) {
    const std::string id = payload.id;
    VeskPtr current = held(id);
    // seq 0 is unordered and always passes.
    if (current && payload.seq != 0 && current->payload.seq >= payload.seq) return;

    const double now = m_clock.now();
    if (auto mark = m_answering.find(id); mark != m_answering.end()) {
        const double until = mark->second;
        m_answering.erase(mark);
        if (now < until) {
            dropPending(id);
            apply(std::move(payload), source);
            return;
        }
    }

    const double sinceApply = current ? now - current->receivedAt : 0;
    if (!current || sinceApply >= kCoalescingWindow) {
        dropPending(id);
        apply(std::move(payload), source);
        return;
    }

    auto pending = m_pending.find(id);
    if (pending != m_pending.end() && payload.seq != 0 && pending->second.payload.seq >= payload.seq) return;
    m_pending.insert_or_assign(id, PendingUpdate{std::move(payload), source});
    if (m_flushTasks.contains(id)) return;
    // Never longer than the window: after the clock was set back, a card must not freeze.
    const double delay = std::clamp(kCoalescingWindow - sinceApply, 0.0, kCoalescingWindow);
    m_flushTasks[id] = m_scheduler.schedule(delay, [this, id] { flush(id); });
}

void VeskStore::flush(const std::string& id) {
    Batch batch(*this);
    m_flushTasks.erase(id);
    auto pending = m_pending.find(id);
    if (pending == m_pending.end()) return;
    PendingUpdate update = std::move(pending->second);
    m_pending.erase(pending);
    apply(std::move(update.payload), update.source);
}

void VeskStore::end(const VeskEnd& message) {
    const std::string& id = message.id;
    VeskPtr current = held(id);
    if (!current || message.seq < current->payload.seq) return;

    if (auto task = m_flushTasks.find(id); task != m_flushTasks.end()) {
        m_scheduler.cancel(task->second);
        m_flushTasks.erase(task);
    }
    if (auto pending = m_pending.find(id); pending != m_pending.end()) {
        PendingUpdate update = std::move(pending->second);
        m_pending.erase(pending);
        if (update.payload.seq <= message.seq) apply(std::move(update.payload), update.source);
    }

    current = held(id);
    if (!current) return;
    const double now = m_clock.now();
    Vesk card = *current;
    if (message.state && *message.state != card.payload.state) {
        card.previousState = card.payload.state;
        card.payload.state = *message.state;
        card.stateChangedAt = now;
        card.isAcknowledged = false;
        card.loudUntil = isNotable(*message.state) ? std::optional(now + kLoudness) : std::nullopt;
        triggerPeekIfNeeded(card, nullptr);
    }
    card.payload.seq = message.seq;
    card.isEnded = true;
    // A NaN delay could never fall due; it counts as no delay given.
    const double dismissAfter =
        message.dismissAfter && !std::isnan(*message.dismissAfter) ? *message.dismissAfter : kDefaultDismissAfter;
    card.removeAt = now + dismissAfter;
    put(std::move(card));
    resort();
}

void VeskStore::apply(VeskPayload payload, const VeskSource& source) {
    const double now = m_clock.now();
    const std::string id = payload.id;
    VeskPtr current = held(id);

    const std::optional<VeskPayload> sent = m_presses.lastSent(id);
    const VeskPayload* previous = sent ? &*sent : current ? &current->payload : nullptr;
    m_presses.received(payload);
    VeskPayload shown = m_presses.displayed(std::move(payload));

    if (current) {
        const auto hidden = m_presses.hiddenItems(id);
        std::optional<ListItem> item = newlyNotableItem(previous, shown);
        if (item && hidden.contains(item->id)) item.reset();

        const VeskState oldState = current->payload.state;
        Vesk card = withPayload(*current, std::move(shown));
        card.pressed = m_presses.pressedKeys(id);
        card.source = source;
        card.receivedAt = now;
        card.isStale = false;
        card.isEnded = false;
        card.removeAt.reset();

        const VeskState newState = card.payload.state;
        const bool stateChanged = newState != oldState;
        if (stateChanged) {
            card.previousState = oldState;
            card.stateChangedAt = now;
            card.isAcknowledged = false;
            card.loudUntil = isNotable(newState) ? std::optional(now + kLoudness) : std::nullopt;
        } else if (item && isNotable(newState)) {
            card.stateChangedAt = now;
            card.isAcknowledged = false;
            card.loudUntil = now + kLoudness;
        }
        // An answered question stops peeking before anything else may take its place.
        if (oldState == VeskState::Attention && newState != VeskState::Attention && m_peek && m_peek->veskID == id &&
            !m_peek->itemID) {
            put(card);
            endPeek();
        }
        if (stateChanged || item) triggerPeekIfNeeded(card, item ? &*item : nullptr);
        put(std::move(card));
    } else {
        if (m_arrivals < std::numeric_limits<std::int64_t>::max()) ++m_arrivals;
        Vesk card;
        card.payload = std::move(shown);
        card.source = source;
        card.receivedAt = now;
        card.stateChangedAt = now;
        if (isNotable(card.payload.state)) card.loudUntil = now + kLoudness;
        card.arrival = m_arrivals;
        const std::optional<ListItem> item = newlyNotableItem(nullptr, card.payload);
        triggerPeekIfNeeded(card, item ? &*item : nullptr);
        if (m_all.size() >= kCapacity) evictLeastUrgent();
        put(std::move(card));
    }
    resort();
}

}  // namespace nimbril
