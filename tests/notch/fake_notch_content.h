#pragma once

#include "app/notch/notch_content.h"
#include "app/platform/manual_scheduler.h"
#include "tests/layout/vesk_fixtures.h"

#include <unicode/calendar.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {

// A store on a manual clock with cards and peeks set by the test, and an arrangement given
// as it is.
class FakeNotchContent final : public NotchContent {
public:
    const VeskStore& store() const override { return cards; }
    Arrangement arrangement() const override {
        ++arrangementReads;
        return placed;
    }

    // Cards "src/<id>" of source "src", and the ids that peek.
    void show(const std::vector<std::string>& ids, std::optional<std::string> peek = std::nullopt,
              std::optional<std::string> alongside = std::nullopt) {
        std::vector<Vesk> vesks;
        for (const auto& id : ids) vesks.push_back(fixtures::card(id, "src").vesk());
        auto peekOf = [](const std::optional<std::string>& id) -> std::optional<Peek> {
            if (!id) return std::nullopt;
            return Peek{*id, VeskState::Idle, 1e12, std::nullopt};
        };
        cards.load(vesks, peekOf(peek), peekOf(alongside));
    }

    // One chip in the left or right ear.
    void chip(LayoutSide side, const std::string& id) {
        Arrangement::Chip chip{EarItem{id}, fixtures::card(id, "src"), 1, false};
        (side == LayoutSide::Left ? placed.left : placed.right).push_back(std::move(chip));
    }

    ManualClock clock{1781000000};
    ManualScheduler scheduler{clock};
    VeskStore cards{clock, scheduler};
    Arrangement placed;
    mutable int arrangementReads = 0;
};

}  // namespace nimbril::testing
