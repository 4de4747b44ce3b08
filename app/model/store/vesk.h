#pragma once

#include "app/model/store/vesk_source.h"
#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace nimbril {

// A stored card: the last applied payload with the store's bookkeeping. Times are seconds
// since 1970 from the store's clock.
struct Vesk {
    VeskPayload payload;        // as shown: after the press book hid items
    VeskSource source;          // of the last applied update
    double receivedAt = 0;      // last apply; the coalescing window runs from it
    double stateChangedAt = 0;  // last state change, or a newly notable item
    std::optional<VeskState> previousState;
    bool isStale = false;             // the payload's staleAfter has passed
    std::optional<double> loudUntil;  // drawn loud until then
    bool isAcknowledged = false;      // the person has seen it
    bool isEnded = false;             // the producer ended it
    std::optional<double> removeAt;   // when an ended card goes away
    std::int64_t arrival = 0;         // 1 for the first card the store made, never reused
    std::set<std::string> pressed;    // keys of actions shown pressed

    const std::string& id() const { return payload.id; }

    // Attention that the person has not acknowledged yet.
    bool needsAttention() const;
    // The effective state: stale over the payload state unless that is dimmed or an outcome.
    VeskState state() const;
    // A success or failure that is neither acknowledged nor stale.
    bool isUnseenOutcome() const;

    friend bool operator==(const Vesk&, const Vesk&) = default;
};

// Cards are shared read-only between the held set and the published list; a change makes
// a new copy, so a published list never changes under its reader.
using VeskPtr = std::shared_ptr<const Vesk>;

// A copy of `card` that carries `payload`, without copying the payload it had.
Vesk withPayload(const Vesk& card, VeskPayload payload);

// Lower is more urgent: attention 0, failure 1, stalled 2, success 3, running 4, idle 5,
// stale 6, offline 7, empty 8.
int urgencyRank(VeskState state);

// -1 when the card needs attention, else the rank of its effective state.
int urgency(const Vesk& card);

// The published order: urgency; then newer state change first (urgency up to running) or
// earlier arrival first (idle and below); then id.
bool comesBefore(const Vesk& a, const Vesk& b);

// Whether `newer` draws exactly like `older`: equal but for the time of receipt, the
// sequence number and the emission time.
bool rendersSame(const Vesk& newer, const Vesk& older);

}  // namespace nimbril
