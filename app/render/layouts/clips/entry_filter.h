#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace nimbril {

// The notch's state of filtering one card's entries, as the clip filter reads and writes it.
struct EntryFilterState {
    std::string query;
    bool filtering = false;
    bool fieldReady = false;  // the field holds focus with its caret placed
    std::optional<int> selection;
};

// The clip filter's keys and moves, over the notch's state. `matches` is the number of clips
// that the current query keeps.
namespace EntryFilter {

// Starts filtering with the first entry selected unless one already is; the caller then asks
// for the keyboard.
void begin(EntryFilterState& state);

enum class ExitStep { clearedText, endedFiltering };
// Escape: the first one empties the query, the next one ends filtering (the caller then gives
// the keyboard back). The selection is left alone.
ExitStep exit(EntryFilterState& state);

// An arrow key: the selection moves by `step`, clamped to the matches, without wrapping; with
// no matches nothing changes. The key is always taken.
void move(EntryFilterState& state, int step, std::size_t matches);

// The query changed while the field is on screen: the first match is selected, or none.
void queryChanged(EntryFilterState& state, std::size_t matches);

// The entry Return uses: the selection, else the first.
std::size_t returnIndex(const EntryFilterState& state);

}  // namespace EntryFilter
}  // namespace nimbril
