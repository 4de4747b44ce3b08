#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/audio/no_audio_hardware.h"
#include "app/platform/bluetooth/no_bluetooth_devices.h"
#include "app/platform/audio/fake_audio_hardware.h"
#include "app/platform/bluetooth/fake_bluetooth_devices.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/sources/builtins/sound/sound_source.h"
#include "app/sources/source_context.h"
#include "tests/sources/source_test_support.h"

namespace nimbril::testing {
namespace sound_source_test {

constexpr double kStart = 1'700'000'000;
constexpr auto kIn = AudioScope::Input;
constexpr auto kOut = AudioScope::Output;
constexpr std::uint32_t kHeadsetClass = 0x240404;

class SoundSourceTest : public ::testing::Test {
protected:
    SoundSourceTest() {
        hardware.add(kOut, speakers);
        hardware.add(kOut, {2, "hdmi", "LG Monitor", AudioTransport::Display});
        hardware.setDefault(kOut, 1);
        hardware.add(kIn, builtInMic);
        hardware.add(kIn, usbMic);
        hardware.setDefault(kIn, 10);
        bluetooth.state = BluetoothAccess::Allowed;
        bluetooth.known = {{"AA:01", "Ana’s AirPods Pro", kHeadsetClass, "", true, false},
                           {"AA:02", "LG Monitor", kHeadsetClass, "", true, false}};
        hardware.deliver();
    }

    void start(bool withBluetooth = true) {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.sound", "Sound", "speaker.wave.2.fill", std::nullopt};
        setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
        setup.state = stateSuite;
        setup.clock = &clock;
        context = std::make_shared<SourceContext>(std::move(setup));
        SourceContext::Links links;
        links.makeWayForSystemPrompt = [this] { ++prompts; };
        context->setLinks(std::move(links));
        source = std::make_unique<SoundSource>(
            context,
            SoundSource::Ports{.audio = hardware,
                               .bluetooth = withBluetooth ? static_cast<BluetoothDevices&>(bluetooth) : noBluetooth,
                               .destinations = destinations});
        source->start();
    }

    void press(const std::string& id) { source->perform(id, "builtin.sound/output", std::nullopt); }
    VeskPayload card(const std::string& key) const { return sentCards(sent, "builtin.sound/" + key).back(); }
    std::size_t shown(const std::string& key) const { return sentCards(sent, "builtin.sound/" + key).size(); }
    std::optional<MicMuteState> saved() const { return context->load<MicMuteState>("mic"); }
    bool muted(std::uint32_t id) { return hardware.isMuted(id, kIn).value_or(false); }
    std::vector<std::string> actionIDs(const std::string& key) const {
        std::vector<std::string> ids;
        for (const VeskAction& action : card(key).actions) ids.push_back(action.id);
        return ids;
    }

    const AudioDevice speakers{1, "speakers", "Built-in Speakers", AudioTransport::BuiltIn};
    const AudioDevice builtInMic{10, "builtin-mic", "MacBook Pro Microphone", AudioTransport::BuiltIn};
    const AudioDevice usbMic{11, "usb-mic", "Yeti Microphone", AudioTransport::Usb};
    ManualClock clock{kStart};
    FakeAudioHardware hardware;
    FakeBluetoothDevices bluetooth;
    NoBluetoothDevices noBluetooth;
    RecordingSystemDestinations destinations;
    std::shared_ptr<MemoryDefaultsStore> stateSuite = std::make_shared<MemoryDefaultsStore>();
    std::vector<VeskMessage> sent;
    int prompts = 0;
    std::shared_ptr<SourceContext> context;
    std::unique_ptr<SoundSource> source;
};

TEST_F(SoundSourceTest, ShowsTheOutputAndTheMicrophone) {
    start();
    EXPECT_EQ(card("output").subtitle, "Volume 100%");
    EXPECT_EQ(card("output").short_, "Built-in Speakers");
    // The paired headset named like an available output is not offered.
    EXPECT_EQ(actionIDs("output"), (std::vector<std::string>{"output.hdmi", "connect.AA:01", "sound.mute"}));
    EXPECT_EQ(card("mic").subtitle, "MacBook Pro");
    EXPECT_EQ(card("mic").state, VeskState::Idle);
    EXPECT_EQ(hardware.listenerCount(), 3u + 5u) << "the system's three, and the two defaults' five";
}

TEST_F(SoundSourceTest, WithoutSoundHardwareNothingIsShown) {
    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.sound", "Sound", "speaker.wave.2.fill", std::nullopt};
    setup.receive = [this](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
    setup.clock = &clock;
    context = std::make_shared<SourceContext>(std::move(setup));
    NoAudioHardware noSound;
    SoundSource lonely(context, {.audio = noSound, .bluetooth = noBluetooth, .destinations = destinations});
    lonely.start();
    lonely.perform("mute", "builtin.sound/mic", std::nullopt);
    lonely.stop();
    EXPECT_TRUE(sent.empty());
}

TEST_F(SoundSourceTest, MutingSavesTheStateAndUnmutingRestores) {
    start();
    press("mute");
    EXPECT_TRUE(muted(10));
    EXPECT_EQ(saved(), (MicMuteState{true, {"builtin-mic"}, {}}));
    EXPECT_EQ(card("mic").state, VeskState::Running);
    EXPECT_EQ(card("mic").actions.front().on, true);
    press("unmute");
    EXPECT_FALSE(muted(10));
    EXPECT_EQ(saved(), MicMuteState{});
    EXPECT_EQ(card("mic").state, VeskState::Idle);
}

TEST_F(SoundSourceTest, MuteWithoutAMicrophoneDoesNothingAndUnmuteStillWorks) {
    start();
    press("mute");
    hardware.setDefault(kIn, std::nullopt);
    hardware.deliver();
    const std::size_t before = shown("mic");
    EXPECT_EQ(card("mic").subtitle, "No microphone");
    press("mute");
    EXPECT_EQ(shown("mic"), before);
    press("unmute");
    EXPECT_FALSE(muted(10));
    EXPECT_EQ(saved(), MicMuteState{});
}

TEST_F(SoundSourceTest, ANewDefaultMicrophoneWhileMutedIsMutedToo) {
    start();
    press("mute");
    hardware.setDefault(kIn, 11);
    hardware.deliver();
    EXPECT_TRUE(muted(11));
    EXPECT_EQ(saved(), (MicMuteState{true, {"builtin-mic", "usb-mic"}, {}}));
    EXPECT_EQ(card("mic").subtitle, "Yeti");
    EXPECT_EQ(card("mic").state, VeskState::Running);
}

TEST_F(SoundSourceTest, AMicrophoneTurnedOnOutsideEndsTheMuteEverywhere) {
    start();
    press("mute");
    hardware.setDefault(kIn, 11);
    hardware.deliver();
    ASSERT_TRUE(muted(10) && muted(11));
    hardware.find(kIn, 11)->muted = false;
    hardware.announce({11, AudioProperty::Mute, kIn});
    hardware.deliver();
    EXPECT_FALSE(muted(10));
    EXPECT_EQ(saved(), MicMuteState{});
    EXPECT_EQ(card("mic").state, VeskState::Idle);
}

TEST_F(SoundSourceTest, QuittingRestoresTheMicrophonesARelaunchKeepsThemMuted) {
    start();
    press("mute");
    context->isRelaunching = true;
    source->stop();
    EXPECT_TRUE(muted(10));
    EXPECT_EQ(saved(), (MicMuteState{true, {"builtin-mic"}, {}}));
    EXPECT_EQ(hardware.listenerCount(), 0u);

    const std::size_t sets = sent.size();
    start();
    EXPECT_TRUE(muted(10)) << "a still-silent microphone is left alone";
    EXPECT_EQ(card("mic").state, VeskState::Running);
    EXPECT_GT(sent.size(), sets);
    source->stop();
    EXPECT_FALSE(muted(10));
    EXPECT_EQ(saved(), MicMuteState{});
}

TEST_F(SoundSourceTest, OutputButtonsSwitchAndMute) {
    start();
    press("output.hdmi");
    EXPECT_EQ(hardware.madeDefault, std::vector<std::uint32_t>{2});
    EXPECT_EQ(card("output").short_, "LG Monitor");
    press("output.gone");
    EXPECT_EQ(hardware.madeDefault.size(), 1u);
    press("sound.mute");
    EXPECT_EQ(hardware.isMuted(2, kOut), true);
    EXPECT_EQ(card("output").subtitle, "Muted");
    press("sound.unmute");
    EXPECT_EQ(hardware.isMuted(2, kOut), false);
}

TEST_F(SoundSourceTest, TheDeviceListenerFollowsTheDefaultsOnly) {
    start();
    const std::size_t before = shown("output");
    hardware.setVolume(1, kOut, 0.25);
    hardware.setVolume(2, kOut, 0.75);
    hardware.deliver();
    EXPECT_EQ(shown("output"), before + 1) << "only the default output's change refreshes";
    EXPECT_EQ(card("output").subtitle, "Volume 25%");
    hardware.find(kIn, 10)->inUse = true;
    hardware.announce({10, AudioProperty::InUse, AudioScope::Global});
    hardware.deliver();
    EXPECT_EQ(card("mic").subtitle, "In use · MacBook Pro");
}

TEST_F(SoundSourceTest, ConnectedHeadphonesGetTheSoundWhenTheyShowUpInTime) {
    start();
    press("connect.AA:01");
    EXPECT_EQ(bluetooth.requested, std::vector<std::string>{"AA:01"});
    EXPECT_EQ(card("output").subtitle, "Connecting AirPods Pro…");
    EXPECT_EQ(card("output").actions[1].label, "Connecting…");
    press("connect.AA:01");
    EXPECT_EQ(bluetooth.requested.size(), 1u) << "presses while connecting are ignored";

    bluetooth.known[0].connected = true;
    bluetooth.finish("AA:01", true);
    EXPECT_EQ(card("output").subtitle, "Volume 100%");
    clock.advance(5);
    hardware.add(kOut, {3, "bt", "Ana’s AirPods Pro", AudioTransport::Bluetooth});
    hardware.deliver();
    EXPECT_EQ(hardware.madeDefault, std::vector<std::uint32_t>{3});
    hardware.deliver();
    EXPECT_EQ(card("output").short_, "AirPods Pro");
}

TEST_F(SoundSourceTest, HeadphonesThatShowUpTooLateAreNotSwitchedTo) {
    start();
    press("connect.AA:01");
    bluetooth.finish("AA:01", true);
    clock.advance(SoundSource::kRouteWait + 1);
    hardware.add(kOut, {3, "bt", "Ana’s AirPods Pro", AudioTransport::Bluetooth});
    hardware.deliver();
    EXPECT_TRUE(hardware.madeDefault.empty());
}

TEST_F(SoundSourceTest, AFailedOrUnknownConnectionEndsWithoutARoute) {
    start();
    press("connect.AA:01");
    bluetooth.finish("AA:01", false);
    EXPECT_EQ(card("output").subtitle, "Volume 100%");
    hardware.add(kOut, {3, "bt", "Ana’s AirPods Pro", AudioTransport::Bluetooth});
    hardware.deliver();
    EXPECT_TRUE(hardware.madeDefault.empty());

    press("connect.ZZ:99");
    EXPECT_EQ(bluetooth.requested.size(), 1u) << "an address no longer paired does nothing";
}

TEST_F(SoundSourceTest, TheBluetoothButtonAsksOrOpensTheSettings) {
    bluetooth.state = BluetoothAccess::NotAsked;
    start();
    EXPECT_EQ(actionIDs("output").back(), "bluetooth");
    press("bluetooth");
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(bluetooth.questions, 1);
    bluetooth.answer(BluetoothAccess::Allowed);
    EXPECT_EQ(actionIDs("output"), (std::vector<std::string>{"output.hdmi", "connect.AA:01", "sound.mute"}));

    bluetooth.state = BluetoothAccess::Denied;
    press("bluetooth");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{std::string(SettingsPlaces::kBluetooth)});
    EXPECT_EQ(bluetooth.questions, 1);
}

TEST_F(SoundSourceTest, WithoutBluetoothNoHeadphonesAreOffered) {
    start(false);
    EXPECT_EQ(actionIDs("output"), (std::vector<std::string>{"output.hdmi", "sound.mute"}));
}

}  // namespace sound_source_test
}  // namespace nimbril::testing
