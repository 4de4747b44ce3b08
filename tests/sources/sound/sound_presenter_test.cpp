#include <gtest/gtest.h>

#include "app/sources/builtins/sound/sound_presenter.h"

namespace nimbril::testing {
namespace sound_presenter_test {

using T = AudioTransport;

AudioDevice out(std::uint32_t id, std::string name, AudioTransport transport = T::Usb) {
    return {id, "uid-" + std::to_string(id), std::move(name), transport};
}

std::string statText(const ShownVesk& card) {
    const auto* stat = card.content.as<StatContent>();
    const auto* text = stat ? stat->value.as<TypedValue::Text>() : nullptr;
    return text ? text->value : "(no text)";
}

std::vector<std::string> ids(const ShownVesk& card, bool quick) {
    std::vector<std::string> found;
    for (const VeskAction& action : card.actions)
        if (action.isQuick() == quick) found.push_back(action.id);
    return found;
}

SoundSnapshot withMicrophone(bool silent, bool inUse, bool canMute) {
    SoundSnapshot snapshot;
    snapshot.input = AudioDevice{7, "mic", "Ana’s MacBook Pro Microphone", T::BuiltIn};
    snapshot.micSilent = silent;
    snapshot.micInUse = inUse;
    snapshot.canMuteMic = canMute;
    return snapshot;
}

TEST(SoundPresenterTest, MicrophoneCardInEachCase) {
    struct Case {
        SoundSnapshot snapshot;
        VeskState state;
        std::string subtitle;
        std::string icon;
        std::string value;
        std::optional<std::string> button;
    };
    const std::vector<Case> cases{
        {SoundSnapshot{}, VeskState::Empty, "No microphone", "mic.slash", "—", std::nullopt},
        {withMicrophone(true, false, true), VeskState::Running, "MacBook Pro", "mic.slash.fill", "Muted", "unmute"},
        {withMicrophone(true, true, true), VeskState::Running, "In use · MacBook Pro", "mic.slash.fill", "Muted",
         "unmute"},
        {withMicrophone(false, false, true), VeskState::Idle, "MacBook Pro", "mic.fill", "On", "mute"},
        {withMicrophone(false, true, true), VeskState::Idle, "In use · MacBook Pro", "mic.fill", "Live", "mute"},
        {withMicrophone(false, true, false), VeskState::Idle, "Can’t be muted from here · MacBook Pro", "mic.fill",
         "Live", std::nullopt},
    };
    for (const Case& tested : cases) {
        const ShownVesk card = SoundPresenter::mic(tested.snapshot);
        SCOPED_TRACE(tested.subtitle);
        EXPECT_EQ(card.title, "Microphone");
        EXPECT_EQ(card.state, tested.state);
        EXPECT_EQ(card.subtitle, tested.subtitle);
        EXPECT_EQ(card.icon, tested.icon);
        EXPECT_EQ(statText(card), tested.value);
        EXPECT_EQ(card.short_, tested.snapshot.input ? std::optional<std::string>("Mic") : std::nullopt);
        if (!tested.button) {
            EXPECT_TRUE(card.actions.empty());
            continue;
        }
        ASSERT_EQ(card.actions.size(), 1u);
        VeskAction expected = VeskAction::button(*tested.button, *tested.button == "mute" ? "Mute" : "Unmute",
                                                 VeskAction::Role::Default, "mic.slash.fill");
        expected.on = tested.snapshot.micSilent;
        EXPECT_EQ(card.actions.front(), expected);
    }
}

TEST(SoundPresenterTest, OutputSubtitleFromVolumeAndMute) {
    struct Case {
        std::optional<double> volume;
        bool muted;
        std::string subtitle;
    };
    for (const Case& tested : {Case{0.125, false, "Volume 13%"}, Case{1.0, false, "Volume 100%"},
                               Case{std::nullopt, false, "Fixed volume"}, Case{0.5, true, "Muted"}}) {
        SoundSnapshot snapshot;
        snapshot.output = out(1, "Ana’s AirPods Pro", T::Bluetooth);
        snapshot.outputs = {*snapshot.output};
        snapshot.volume = tested.volume;
        snapshot.outputMuted = tested.muted;
        snapshot.bluetooth = BluetoothAccess::Allowed;
        const ShownVesk card = SoundPresenter::output(snapshot);
        EXPECT_EQ(card.subtitle, tested.subtitle);
        EXPECT_EQ(card.state, VeskState::Idle);
        EXPECT_EQ(card.icon, "airpodspro");
        EXPECT_EQ(statText(card), "AirPods Pro");
        EXPECT_EQ(card.short_, "AirPods Pro");
    }
}

TEST(SoundPresenterTest, NoOutputIsAnEmptyCard) {
    const ShownVesk card = SoundPresenter::output(SoundSnapshot{});
    EXPECT_EQ(card.title, "Sound");
    EXPECT_EQ(card.state, VeskState::Empty);
    EXPECT_EQ(card.subtitle, "No output");
    EXPECT_EQ(card.icon, "speaker.slash.fill");
    EXPECT_EQ(statText(card), "—");
    EXPECT_TRUE(card.actions.empty());
    EXPECT_FALSE(card.short_);
}

TEST(SoundPresenterTest, AMuteButtonLeavesRoomForThreeDevicesTheRestAreQuick) {
    SoundSnapshot snapshot;
    snapshot.outputs = {out(1, "Current"), out(2, "Two"), out(3, "Loop", T::Virtual), out(4, "Four"), out(5, "Five")};
    snapshot.output = snapshot.outputs.front();
    snapshot.headphones = {{"AA:01", "Bo's Buds"}, {"AA:02", "Phones"}};
    snapshot.bluetooth = BluetoothAccess::NotAsked;

    snapshot.canMuteOutput = true;
    ShownVesk card = SoundPresenter::output(snapshot);
    EXPECT_EQ(ids(card, false),
              (std::vector<std::string>{"output.uid-2", "output.uid-4", "output.uid-5", "sound.mute"}));
    EXPECT_EQ(ids(card, true), (std::vector<std::string>{"connect.AA:01", "connect.AA:02", "bluetooth"}));
    EXPECT_EQ(card.actions[3],
              VeskAction::button("sound.mute", "Mute", VeskAction::Role::Default, "speaker.slash.fill"));
    EXPECT_EQ(card.actions[4].label, "Buds");
    EXPECT_EQ(card.actions[4].icon, "headphones");
    EXPECT_EQ(card.actions.back().label, "Connect headphones…");
    EXPECT_FALSE(card.actions.back().icon);

    snapshot.canMuteOutput = false;
    snapshot.bluetooth = BluetoothAccess::Denied;
    card = SoundPresenter::output(snapshot);
    EXPECT_EQ(ids(card, false),
              (std::vector<std::string>{"output.uid-2", "output.uid-4", "output.uid-5", "connect.AA:01"}));
    EXPECT_EQ(ids(card, true), (std::vector<std::string>{"connect.AA:02", "bluetooth"}));
    EXPECT_EQ(card.actions.back().label, "Allow Bluetooth to connect headphones…");

    snapshot.bluetooth = BluetoothAccess::Allowed;
    snapshot.outputMuted = true;
    snapshot.canMuteOutput = true;
    card = SoundPresenter::output(snapshot);
    EXPECT_EQ(card.actions[3],
              VeskAction::button("sound.unmute", "Unmute", VeskAction::Role::Default, "speaker.wave.2.fill"));
    EXPECT_EQ(ids(card, true), (std::vector<std::string>{"connect.AA:01", "connect.AA:02"}));
}

TEST(SoundPresenterTest, ConnectingHeadphonesShowInTheButtonAndTheSubtitle) {
    SoundSnapshot snapshot;
    snapshot.outputs = {out(1, "Speakers")};
    snapshot.output = snapshot.outputs.front();
    snapshot.volume = 0.5;
    snapshot.bluetooth = BluetoothAccess::Allowed;
    snapshot.headphones = {{"AA:01", "Ana’s AirPods Pro"}, {"AA:02", "Phones"}};
    snapshot.connecting = "AA:01";
    const ShownVesk card = SoundPresenter::output(snapshot);
    EXPECT_EQ(card.subtitle, "Connecting AirPods Pro…");
    ASSERT_EQ(card.actions.size(), 2u);
    EXPECT_EQ(card.actions[0],
              VeskAction::button("connect.AA:01", "Connecting…", VeskAction::Role::Default, "airpodspro"));
    EXPECT_EQ(card.actions[1].label, "Phones");

    snapshot.connecting = "AA:09";
    EXPECT_EQ(SoundPresenter::output(snapshot).subtitle, "Volume 50%") << "an address no longer offered";
}

}  // namespace sound_presenter_test
}  // namespace nimbril::testing
