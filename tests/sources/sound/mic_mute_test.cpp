#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/audio/fake_audio_hardware.h"
#include "app/sources/builtins/sound/audio_listener.h"
#include "app/sources/builtins/sound/mic_mute.h"

namespace nimbril::testing {
namespace mic_mute_test {

constexpr auto kIn = AudioScope::Input;

class MicMuteTest : public ::testing::Test {
protected:
    // A microphone with a mute switch, or (withSwitch false) one that only has a volume.
    AudioDevice microphone(std::uint32_t id, std::string uid, bool withSwitch, double volume = 0.4) {
        AudioDevice device{id, std::move(uid), "Microphone " + std::to_string(id), AudioTransport::Usb};
        auto& entry = hardware.add(kIn, device);
        entry.volume = volume;
        if (!withSwitch) entry.muted.reset();
        return device;
    }
    double volumeOf(const AudioDevice& device) { return hardware.volume(device.id, kIn).value_or(-1); }
    bool mutedOf(const AudioDevice& device) { return hardware.isMuted(device.id, kIn).value_or(false); }

    FakeAudioHardware hardware;
    HardwareMic mic{hardware, kIn};
    MicMute mute{mic};
    MicMuteState state;
};

TEST_F(MicMuteTest, ASwitchMutesAndUnmutes) {
    const auto device = microphone(1, "usb-1", true);
    EXPECT_TRUE(mute.mute(device, state));
    EXPECT_TRUE(mutedOf(device));
    EXPECT_EQ(volumeOf(device), 0.4) << "the volume is left alone";
    EXPECT_EQ(state, (MicMuteState{true, {"usb-1"}, {}}));
    EXPECT_TRUE(mute.isSilent(device));
    mute.unmute(device, hardware.devices(kIn), state);
    EXPECT_FALSE(mutedOf(device));
    EXPECT_EQ(state, MicMuteState{});
}

TEST_F(MicMuteTest, WithoutASwitchTheVolumeGoesDownAndComesBack) {
    struct Case {
        double before;
        double stored;
    };
    for (const Case tested : {Case{0.4, 0.4}, Case{0.0, 0.75}, Case{0.001, 0.75}}) {
        FakeAudioHardware fresh;
        HardwareMic freshMic{fresh, kIn};
        MicMute freshMute{freshMic};
        MicMuteState freshState;
        AudioDevice device{1, "usb-1", "Desk", AudioTransport::Usb};
        auto& entry = fresh.add(kIn, device);
        entry.muted.reset();
        entry.volume = tested.before;

        EXPECT_TRUE(freshMute.mute(device, freshState));
        EXPECT_EQ(fresh.volume(1, kIn), 0.0);
        EXPECT_EQ(freshState.turnedDown.at("usb-1"), tested.stored) << tested.before;
        EXPECT_TRUE(freshMute.mute(device, freshState)) << "a second mute";
        EXPECT_EQ(freshState.turnedDown.at("usb-1"), tested.stored) << "keeps the first level";
        freshMute.unmute(std::nullopt, fresh.devices(kIn), freshState);
        EXPECT_EQ(fresh.volume(1, kIn), tested.stored);
        EXPECT_EQ(freshState, MicMuteState{});
    }
}

TEST_F(MicMuteTest, ADeviceThatCannotBeSilencedLeavesTheStateAlone) {
    const auto device = microphone(1, "usb-1", true);
    auto* entry = hardware.find(kIn, 1);
    entry->muteSettable = false;
    entry->volumeSettable = false;
    EXPECT_FALSE(mute.canSilence(device));
    EXPECT_FALSE(mute.mute(device, state));
    EXPECT_EQ(state, MicMuteState{});
}

TEST_F(MicMuteTest, UnmutingRaisesANewSilentCurrentMicrophoneAndForgetsUnpluggedOnes) {
    const auto first = microphone(1, "usb-1", false, 0.5);
    ASSERT_TRUE(mute.mute(first, state));
    hardware.remove(kIn, 1);
    const auto plugged = microphone(2, "usb-2", true, 0.0);
    hardware.find(kIn, 2)->muted = true;

    mute.unmute(plugged, hardware.devices(kIn), state);
    EXPECT_EQ(volumeOf(plugged), 0.75);
    EXPECT_FALSE(mutedOf(plugged));
    EXPECT_EQ(state, MicMuteState{});

    // The unplugged one comes back: nothing is restored any more.
    const auto back = microphone(1, "usb-1", false, 0.0);
    mute.unmute(std::nullopt, hardware.devices(kIn), state);
    EXPECT_EQ(volumeOf(back), 0.0);
}

TEST_F(MicMuteTest, SilentMeansMutedOrAVolumeAtMostAThousandth) {
    const auto device = microphone(1, "usb-1", false, 0.0015);
    EXPECT_FALSE(mute.isSilent(device));
    hardware.find(kIn, 1)->volume = 0.001;
    EXPECT_TRUE(mute.isSilent(device));
    hardware.find(kIn, 1)->volume.reset();
    EXPECT_FALSE(mute.isSilent(device)) << "no volume, no switch";
}

TEST(MicMuteStateTest, KeepsItsThreeKeysAndRefusesAFormWithoutOne) {
    const MicMuteState state{true, {"a", "b"}, {{"c", 0.4}}};
    const nlohmann::json json = state;
    EXPECT_EQ(json, nlohmann::json::parse(R"({"muted":true,"switched":["a","b"],"turnedDown":{"c":0.4}})"));
    EXPECT_EQ(json.get<MicMuteState>(), state);
    for (const char* missing : {"muted", "switched", "turnedDown"}) {
        nlohmann::json partial = json;
        partial.erase(missing);
        EXPECT_THROW(partial.get<MicMuteState>(), nlohmann::json::exception) << missing;
    }
    EXPECT_THROW(nlohmann::json::parse(R"({"muted":true,"switched":[1],"turnedDown":{}})").get<MicMuteState>(),
                 nlohmann::json::exception);
}

TEST(AudioListenerTest, RegistersOnlyWhatTheDeviceHasAndRemovesEverything) {
    FakeAudioHardware hardware;
    auto& entry = hardware.add(AudioScope::Output, {3, "out", "Out", AudioTransport::Usb});
    entry.volume.reset();
    int changes = 0;
    AudioListener listener(hardware, [&changes] { ++changes; });
    listener.removeAll();
    listener.listen(3, AudioProperty::Volume, AudioScope::Output);
    listener.listen(9, AudioProperty::Mute, AudioScope::Output);
    EXPECT_EQ(listener.count(), 0u);
    listener.listen(3, AudioProperty::Mute, AudioScope::Output);
    EXPECT_EQ(hardware.listenerCount(), 1u);
    hardware.setMuted(3, AudioScope::Output, true);
    hardware.deliver();
    EXPECT_EQ(changes, 1);
    listener.removeAll();
    EXPECT_EQ(hardware.listenerCount(), 0u);
}

}  // namespace mic_mute_test
}  // namespace nimbril::testing
