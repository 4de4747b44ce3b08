#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/audio/audio_device.h"
#include "app/platform/bluetooth/headphones.h"

namespace nimbril {

// Everything the two sound cards show, read at one moment.
struct SoundSnapshot {
    std::vector<AudioDevice> outputs;
    std::optional<AudioDevice> output;
    std::optional<double> volume;  // 0…1; none when the output has none
    bool outputMuted = false;
    bool canMuteOutput = false;
    std::optional<AudioDevice> input;
    bool micSilent = false;
    bool micInUse = false;
    bool canMuteMic = true;
    BluetoothAccess bluetooth = BluetoothAccess::NotAsked;
    std::vector<PairedHeadphones> headphones;  // the paired headphones to offer
    std::optional<std::string> connecting;     // the address being connected

    friend bool operator==(const SoundSnapshot&, const SoundSnapshot&) = default;
};

}  // namespace nimbril
