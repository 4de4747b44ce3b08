#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/sources/builtins/sound/sound_snapshot.h"

namespace nimbril::SoundFixtures {

// The sound devices of a scene by its variant word: "speakers", "airpods", "muted", "in-call",
// "virtual", "alone", "alone-muted", "output-not-asked", "output-connecting". Throws
// std::invalid_argument for any other word.
SoundSnapshot snapshot(std::string_view word);

// The microphone card (arrival 1) and the output card (arrival 2) of `snapshot`, by the sound
// source's own presenter, both received at `now`.
std::vector<Vesk> vesks(const SoundSnapshot& snapshot, double now);

// The sound source as its descriptor names it, and its two card ids.
const VeskSource& source();
std::string micID();
std::string outputID();

}  // namespace nimbril::SoundFixtures
