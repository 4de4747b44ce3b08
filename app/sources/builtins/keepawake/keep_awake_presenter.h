#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/calendar.h"
#include "app/sources/builtins/keepawake/keep_awake_state.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The keep-awake card for a state at a moment, and its button ids read back as commands. A pure
// function of the state, the notice, the moment, the calendar and the locale.
struct KeepAwakePresenter {
    Calendar calendar;
    std::string locale;  // an ICU locale id; empty for the current one

    // Minutes of the preset whiles and of the "+" buttons that are chips.
    static constexpr std::array<int, 5> presets{30, 60, 120, 240, 480};
    static constexpr std::array<int, 2> quickAdds{30, 120};

    ShownVesk vesk(const std::optional<KeepAwakeState>& state, const std::optional<std::string>& notice,
                   double now) const;
    static std::optional<KeepAwakeCommand> command(std::string_view actionID);

private:
    std::string time(double date, double now) const;
};

}  // namespace nimbril
