#pragma once

#include <optional>
#include <vector>

#include "app/gallery/scene_card.h"
#include "app/model/store/vesk.h"
#include "app/sources/builtins/usage/spend_reading.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The sample cards of the usage source: plan cards of Claude, Codex and the other plans, and
// the API spend cards, each from the source's own card code fed a hand-made reading. Knows no
// time but `now`.
class UsageFixtures {
public:
    explicit UsageFixtures(double now) : now(now) {}

    double now;

    // Session and week meters plus a small third; the fullest leads. `extra` adds "Extra usage"
    // last; `stale` makes the reading three hours old and the card stale.
    Vesk claude(double session, double week, bool extra = false, bool stale = false, bool loud = false) const;
    Vesk codex(double session, double week, std::optional<double> credits = std::nullopt) const;
    Vesk codexFree() const;
    // Cursor, Copilot and Grok.
    std::vector<Vesk> others() const;
    // Thirty-one days of spend ending today (UTC), 0.6 times as much for OpenAI, with an optional
    // monthly budget in US dollars.
    Vesk spend(SpendProvider provider, std::optional<double> budget = std::nullopt, bool loud = false) const;
    // The days `spend` reads.
    SpendReading spendReading(SpendProvider provider) const;

    // A usage card as a scene holds it.
    Vesk card(const VeskDraft& draft, SceneCardMarks marks = {}) const;

    // The usage source as its descriptor names it.
    static const VeskSource& source();
};

}  // namespace nimbril
