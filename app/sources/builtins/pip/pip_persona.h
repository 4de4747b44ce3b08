#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/design/pip_look.h"
#include "app/system/preference_definition.h"

namespace nimbril {

// How the pet feels; the raw values name its sprites ("pip.<mood>") and the gallery's moods.
enum class PipMood { Calm, Busy, NeedsYou, Cheer, Oops, Sleepy, Love, Listening };
inline constexpr std::array<PipMood, 8> kAllPipMoods = {PipMood::Calm,  PipMood::Busy,     PipMood::NeedsYou,
                                                        PipMood::Cheer, PipMood::Oops,     PipMood::Sleepy,
                                                        PipMood::Love,  PipMood::Listening};
std::string_view rawValue(PipMood mood);
std::optional<PipMood> pipMoodFromRaw(std::string_view raw);

// The pet's way of speaking: each has its own caption for every mood.
enum class PipVoice { Gentle, Upbeat, Deadpan };
std::string_view rawValue(PipVoice voice);
// The caption `voice` gives `mood`.
std::string_view voiceLine(PipVoice voice, PipMood mood);

// The pet as the person set it up: its name, its look and its voice.
struct PipPersona {
    static constexpr std::size_t kMaxNameLength = 24;

    std::string name = "Pip";
    PipLook look;
    PipVoice voice = PipVoice::Gentle;

    // Read from the options: a blank or missing name is "Pip", a long one keeps its first 24
    // characters; an unknown part or voice, or an option that is not text, takes the default.
    using Option = std::function<std::optional<PreferenceValue>(std::string_view name)>;
    static PipPersona read(const Option& option);

    // The card's icon for `mood`: "pixel:" and the dressed sprite; listening wears headphones
    // whatever the hat.
    std::string icon(PipMood mood) const;

    friend bool operator==(const PipPersona&, const PipPersona&) = default;
};

}  // namespace nimbril
