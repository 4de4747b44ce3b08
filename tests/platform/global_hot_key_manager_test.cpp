#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/hotkeys/fake_hot_key_grabber.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"

namespace nimbril {
namespace global_hot_key_manager_test {

using Slot = GlobalHotKeyManager::Slot;
constexpr std::uint32_t kB = 11;
constexpr std::uint32_t kK = 40;
constexpr std::uint32_t kCtrl = 256;
constexpr std::uint32_t kShift = 512;

class GlobalHotKeyManagerTest : public ::testing::Test {
protected:
    std::function<void()> record(std::string name) {
        return [this, name] { fired.push_back(name); };
    }

    FakeHotKeyGrabber grabber;
    GlobalHotKeyManager manager{grabber};
    std::vector<std::string> fired;
};

TEST_F(GlobalHotKeyManagerTest, RegisteringASlotTwiceKeepsTheSecond) {
    EXPECT_TRUE(manager.registerKey(Slot::toggle, kB, kCtrl, record("first")));
    EXPECT_TRUE(manager.registerKey(Slot::toggle, kK, kCtrl | kShift, record("second")));
    EXPECT_EQ(grabber.grabbed,
              (std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>{{1, {kK, kCtrl | kShift}}}));
    grabber.press(1);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(GlobalHotKeyManagerTest, ARefusedKeyAnswersFalseAndDropsTheOldOne) {
    ASSERT_TRUE(manager.registerKey(Slot::hide, kB, kCtrl, record("hide")));
    grabber.refused.insert({kK, kCtrl});
    EXPECT_FALSE(manager.registerKey(Slot::hide, kK, kCtrl, record("refused")));
    EXPECT_FALSE(manager.isRegistered(Slot::hide));
    EXPECT_TRUE(grabber.grabbed.empty());
    grabber.press(2);
    EXPECT_TRUE(fired.empty());
}

TEST_F(GlobalHotKeyManagerTest, PressesOfNoSlotRunNothingAndUnregisteringAnEmptySlotIsHarmless) {
    manager.unregisterKey(Slot::quickAdd);
    ASSERT_TRUE(manager.registerKey(Slot::quickAdd, kB, kCtrl, record("quickAdd")));
    for (std::uint32_t id : {0u, 4u, 1u, 2u}) grabber.press(id);
    EXPECT_TRUE(fired.empty());
    grabber.press(3);
    manager.unregisterKey(Slot::quickAdd);
    grabber.press(3);
    EXPECT_EQ(fired, std::vector<std::string>{"quickAdd"});
    EXPECT_TRUE(grabber.grabbed.empty());
}

}  // namespace global_hot_key_manager_test
}  // namespace nimbril
