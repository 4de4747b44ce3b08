#include <gtest/gtest.h>

#include "app/platform/bluetooth/fake_bluetooth_devices.h"
#include "app/platform/bluetooth/headphones.h"

namespace nimbril::testing {
namespace headphones_test {

constexpr std::uint32_t kHeadphonesClass = 0x240404;  // audio/video, wearable headset
constexpr std::uint32_t kKeyboardClass = 0x002540;    // peripheral, keyboard

BluetoothDevice device(std::string address, std::optional<std::string> name, std::uint32_t deviceClass,
                       bool connected = false, std::string icon = {}) {
    return {std::move(address), std::move(name), deviceClass, std::move(icon), true, connected};
}

class HeadphonesTest : public ::testing::Test {
protected:
    FakeBluetoothDevices bluetooth;
    Headphones headphones{bluetooth};
};

TEST_F(HeadphonesTest, UndecidedAccessListsNothingAndTheAnswerRunsTheCallbackOnce) {
    bluetooth.known = {device("AA:01", "Buds", kHeadphonesClass)};
    EXPECT_EQ(headphones.access(), BluetoothAccess::NotAsked);
    EXPECT_TRUE(headphones.disconnected().empty());

    for (const BluetoothAccess answer : {BluetoothAccess::Allowed, BluetoothAccess::Denied}) {
        bluetooth.state = BluetoothAccess::NotAsked;
        int calls = 0;
        headphones.askForAccess([&calls] { ++calls; });
        bluetooth.answer(BluetoothAccess::NotAsked);
        EXPECT_EQ(calls, 0) << "still undecided";
        headphones.askForAccess([&calls] { ++calls; });
        bluetooth.answer(answer);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(headphones.access(), answer);
    }
}

TEST_F(HeadphonesTest, AnEarlierQuestionsCallbackIsDroppedForANewerOne) {
    int first = 0;
    int second = 0;
    headphones.askForAccess([&first] { ++first; });
    headphones.askForAccess([&second] { ++second; });
    bluetooth.answer(BluetoothAccess::Allowed);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HeadphonesTest, ListsOnlyPairedAudioDevicesThatAreNotConnected) {
    bluetooth.state = BluetoothAccess::Allowed;
    BluetoothDevice unpaired = device("AA:06", "Shop Buds", kHeadphonesClass);
    unpaired.paired = false;
    bluetooth.known = {
        device("AA:01", "Ana’s Buds", kHeadphonesClass),     device("AA:02", "Keys", kKeyboardClass),
        device("AA:03", "Worn Now", kHeadphonesClass, true), device("AA:04", std::nullopt, kHeadphonesClass),
        device("AA:05", "Speaker", 0, false, "audio-card"),  unpaired};
    const std::vector<PairedHeadphones> expected{{"AA:01", "Ana’s Buds"}, {"AA:04", "AA:04"}, {"AA:05", "Speaker"}};
    EXPECT_EQ(headphones.disconnected(), expected);
}

TEST_F(HeadphonesTest, AnUnknownAddressEndsAtOnceWithFalse) {
    std::vector<bool> outcomes;
    headphones.connect("AA:99", [&outcomes](bool opened) { outcomes.push_back(opened); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(bluetooth.requested.empty());
}

TEST_F(HeadphonesTest, ARefusedRequestEndsAtOnceWithFalse) {
    bluetooth.known = {device("AA:01", "Buds", kHeadphonesClass)};
    bluetooth.refuses = true;
    std::vector<bool> outcomes;
    headphones.connect("AA:01", [&outcomes](bool opened) { outcomes.push_back(opened); });
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(HeadphonesTest, ASecondAttemptReplacesTheFirstCompletionWhichNeverRuns) {
    bluetooth.known = {device("AA:01", "Buds", kHeadphonesClass)};
    std::vector<std::string> outcomes;
    headphones.connect("AA:01", [&outcomes](bool opened) { outcomes.push_back(opened ? "first ok" : "first no"); });
    headphones.connect("AA:01", [&outcomes](bool opened) { outcomes.push_back(opened ? "second ok" : "second no"); });
    EXPECT_TRUE(outcomes.empty());
    bluetooth.finish("AA:01", true);
    bluetooth.finish("AA:01", false);
    EXPECT_EQ(outcomes, std::vector<std::string>{"second ok"});
}

TEST_F(HeadphonesTest, AnswersAfterTheHeadphonesAreGoneAreDropped) {
    bluetooth.known = {device("AA:01", "Buds", kHeadphonesClass)};
    int calls = 0;
    {
        Headphones gone(bluetooth);
        gone.askForAccess([&calls] { ++calls; });
        gone.connect("AA:01", [&calls](bool) { ++calls; });
    }
    bluetooth.answer(BluetoothAccess::Allowed);
    bluetooth.finish("AA:01", true);
    EXPECT_EQ(calls, 0);
}

}  // namespace headphones_test
}  // namespace nimbril::testing
