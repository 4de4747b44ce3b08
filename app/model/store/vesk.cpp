#include "app/model/store/vesk.h"

#include <tuple>

namespace nimbril {

bool Vesk::needsAttention() const { return payload.state == VeskState::Attention && !isAcknowledged; }

VeskState Vesk::state() const {
    const VeskState own = payload.state;
    if (isStale && !isDimmed(own) && own != VeskState::Success && own != VeskState::Failure) return VeskState::Stale;
    return own;
}

bool Vesk::isUnseenOutcome() const {
    return (payload.state == VeskState::Success || payload.state == VeskState::Failure) && !isAcknowledged && !isStale;
}

Vesk withPayload(const Vesk& card, VeskPayload payload) {
    return Vesk{std::move(payload), card.source,   card.receivedAt, card.stateChangedAt,
                card.previousState, card.isStale,  card.loudUntil,  card.isAcknowledged,
                card.isEnded,       card.removeAt, card.arrival,    card.pressed};
}

int urgencyRank(VeskState state) {
    switch (state) {
        case VeskState::Attention:
            return 0;
        case VeskState::Failure:
            return 1;
        case VeskState::Stalled:
            return 2;
        case VeskState::Success:
            return 3;
        case VeskState::Running:
            return 4;
        case VeskState::Idle:
            return 5;
        case VeskState::Stale:
            return 6;
        case VeskState::Offline:
            return 7;
        case VeskState::Empty:
            return 8;
    }
    return 8;
}

int urgency(const Vesk& card) { return card.needsAttention() ? -1 : urgencyRank(card.state()); }

bool comesBefore(const Vesk& a, const Vesk& b) {
    const int ua = urgency(a);
    const int ub = urgency(b);
    if (ua != ub) return ua < ub;
    if (ua <= urgencyRank(VeskState::Running)) {
        if (a.stateChangedAt != b.stateChangedAt) return a.stateChangedAt > b.stateChangedAt;
    } else if (a.arrival != b.arrival) {
        return a.arrival < b.arrival;
    }
    return a.payload.id < b.payload.id;
}

bool rendersSame(const Vesk& newer, const Vesk& older) {
    // Compare the cheap bookkeeping first; the payload last.
    auto bookkeeping = [](const Vesk& v) {
        return std::tie(v.stateChangedAt, v.previousState, v.isStale, v.loudUntil, v.isAcknowledged, v.isEnded,
                        v.removeAt, v.arrival);
    };
    if (bookkeeping(newer) != bookkeeping(older) || newer.pressed != older.pressed || !(newer.source == older.source))
        return false;
    if (newer.payload.seq == older.payload.seq && newer.payload.emittedAt == older.payload.emittedAt)
        return newer.payload == older.payload;
    VeskPayload aligned = newer.payload;
    aligned.seq = older.payload.seq;
    aligned.emittedAt = older.payload.emittedAt;
    return aligned == older.payload;
}

}  // namespace nimbril
