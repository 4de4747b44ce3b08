#pragma once

#include "app/design/pip_look.h"
#include "app/model/icon_tint.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/system/preference_definition.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What the dress beat decides: the tabs and their worn dots, the options of a tab with the pet
// wearing each, and the draws of "Surprise Me". The view draws what these say.
namespace dress_beat {

using Slot = FirstRun::DressSlot;

inline constexpr std::array kSlots{Slot::hat, Slot::eyes, Slot::neck, Slot::look, Slot::pattern};

// "hat", "eyes", "neck", "look", "pattern"; and back (none for any other word).
std::string_view rawValue(Slot slot);
std::optional<Slot> slotNamed(std::string_view raw);
// The tab's text: the raw value with its first letter capitalised.
std::string tabTitle(Slot slot);

// The look has a choice other than the default in this slot (the tab's dot).
bool isWorn(const PipLook& look, Slot slot);
// Blob, no hat, no eyewear, nothing at the neck, plain; the colour plays no part.
bool isDefaultLook(const PipLook& look);

struct Option {
    std::string id;      // the raw value, the option's identity in the grid
    std::string shown;   // the tile's text: the title, "None" for "Nothing"
    std::string spoken;  // always the title
    PipLook preview;     // the current look wearing this option
    bool selected = false;

    friend bool operator==(const Option&, const Option&) = default;
};

// Every option of the slot's part, in the part's order, each previewed on `look`.
std::vector<Option> options(const PipLook& look, Slot slot);
// `look` with the slot's part set to the option `id`; none when the part has no such option.
std::optional<PipLook> wearing(const PipLook& look, Slot slot, std::string_view id);

struct Surprise {
    PipLook look;
    IconTint tint = IconTint::White;
};
// Each part drawn uniformly from all its options, then one of the twelve tints, white
// included; `randomIndex(n)` draws uniformly in [0, n).
Surprise surprise(const std::function<std::size_t(std::size_t)>& randomIndex);

// The name field's text from the stored option: its text, or empty for none or another kind.
std::string storedName(const std::optional<PreferenceValue>& value);

}  // namespace dress_beat
}  // namespace nimbril
