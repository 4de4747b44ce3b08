#include <gtest/gtest.h>

#include "app/sources/builtins/sound/sound_device_names.h"

namespace nimbril::testing {
namespace sound_device_names_test {

using T = AudioTransport;

struct NamingCase {
    const char* label;
    AudioDevice device;
    std::string shortName;
    std::string micName;
    std::string icon;
};

void PrintTo(const NamingCase& tested, std::ostream* out) { *out << tested.label; }

class SoundDeviceNamesTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(SoundDeviceNamesTest, NamesAndSymbolOfADevice) {
    const NamingCase& tested = GetParam();
    EXPECT_EQ(SoundDeviceNames::shortName(tested.device), tested.shortName);
    EXPECT_EQ(SoundDeviceNames::micName(tested.device), tested.micName);
    EXPECT_EQ(SoundDeviceNames::icon(tested.device), tested.icon);
}

AudioDevice device(std::string name, AudioTransport transport) { return {1, "uid", std::move(name), transport}; }

INSTANTIATE_TEST_SUITE_P(
    Devices, SoundDeviceNamesTest,
    ::testing::Values(
        NamingCase{"typographic possessive", device("Ana’s AirPods Pro", T::Bluetooth), "AirPods Pro", "AirPods Pro",
                   "airpodspro"},
        NamingCase{"straight possessive", device("Bo's AirPods Max", T::Bluetooth), "AirPods Max", "AirPods Max",
                   "airpodsmax"},
        NamingCase{"only the first possessive goes", device("Ana’s Bo's Beats", T::Bluetooth), "Bo's Beats",
                   "Bo's Beats", "beats.headphones"},
        NamingCase{"apostrophe at the start is no owner", device("’s Buds", T::Bluetooth), "’s Buds", "’s Buds",
                   "headphones"},
        NamingCase{"built-in Mac speakers", device("MacBook Pro Speakers", T::BuiltIn), "Speakers",
                   "MacBook Pro Speakers", "laptopcomputer"},
        NamingCase{"built-in Mac microphone", device("MacBook Pro Microphone", T::BuiltIn), "Microphone", "MacBook Pro",
                   "mic.fill"},
        NamingCase{"built-in headphones", device("External Headphones", T::BuiltIn), "External Headphones",
                   "External Headphones", "headphones"},
        NamingCase{"built-in other", device("Built-in Audio", T::BuiltIn), "Built-in Audio", "Built-in Audio",
                   "speaker.wave.2.fill"},
        NamingCase{"Mac name elsewhere keeps its words", device("MacBook Speakers", T::Usb), "MacBook Speakers",
                   "MacBook Speakers", "hifispeaker.fill"},
        NamingCase{"plain airpods", device("AirPods", T::Bluetooth), "AirPods", "AirPods", "airpods"},
        NamingCase{"homepod", device("Kitchen HomePod", T::Bluetooth), "Kitchen HomePod", "Kitchen HomePod",
                   "homepod.fill"},
        NamingCase{"display", device("LG HDR 4K", T::Display), "LG HDR 4K", "LG HDR 4K", "display"},
        NamingCase{"airplay", device("Living Room", T::AirPlay), "Living Room", "Living Room", "airplayaudio"},
        NamingCase{"virtual", device("Null Output", T::Virtual), "Null Output", "Null Output", "waveform"},
        NamingCase{"usb microphone", device("Yeti Microphone", T::Usb), "Yeti Microphone", "Yeti", "hifispeaker.fill"},
        NamingCase{"other", device("Something", T::Other), "Something", "Something", "hifispeaker.fill"}));

}  // namespace sound_device_names_test
}  // namespace nimbril::testing
