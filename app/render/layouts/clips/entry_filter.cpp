#include "app/render/layouts/clips/entry_filter.h"

#include <algorithm>

namespace nimbril::EntryFilter {

void begin(EntryFilterState& state) {
    state.filtering = true;
    if (!state.selection) state.selection = 0;
}

ExitStep exit(EntryFilterState& state) {
    if (!state.query.empty()) {
        state.query.clear();
        return ExitStep::clearedText;
    }
    state.filtering = false;
    state.fieldReady = false;
    return ExitStep::endedFiltering;
}

void move(EntryFilterState& state, int step, std::size_t matches) {
    if (matches == 0) return;
    const long long last = static_cast<long long>(std::min<std::size_t>(matches, 1u << 30)) - 1;
    const long long moved = static_cast<long long>(state.selection.value_or(-1)) + step;
    state.selection = static_cast<int>(std::clamp(moved, 0LL, last));
}

void queryChanged(EntryFilterState& state, std::size_t matches) {
    state.selection = matches > 0 ? std::optional<int>(0) : std::nullopt;
}

std::size_t returnIndex(const EntryFilterState& state) {
    return static_cast<std::size_t>(std::max(state.selection.value_or(0), 0));
}

}  // namespace nimbril::EntryFilter
