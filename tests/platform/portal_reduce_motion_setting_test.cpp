#include "app/platform/accessibility/portal_reduce_motion_setting.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

namespace nimbril {
namespace portal_reduce_motion_setting_test {

TEST(PortalReduceMotionSettingTest, AnimationsOffMeansReducedMotion) {
    struct Case {
        const char* what;
        QVariant value;
        std::optional<bool> reduces;
    };
    const Case cases[] = {
        {"animations on", QVariant(true), false},
        {"animations off", QVariant(false), true},
        {"wrapped once", QVariant::fromValue(QDBusVariant(false)), true},
        {"wrapped twice", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(true)))), false},
        {"a text", QVariant(QStringLiteral("false")), std::nullopt},
        {"a number", QVariant(0), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PortalReduceMotionSetting::reducesMotion(c.value), c.reduces) << c.what;
}

TEST(FakeReduceMotionSettingTest, TellsItsObserverOfChangesOnly) {
    FakeReduceMotionSetting setting;
    std::vector<bool> told;
    setting.observe([&](bool on) { told.push_back(on); });
    setting.set(false);
    setting.set(true);
    setting.set(true);
    setting.set(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace portal_reduce_motion_setting_test
}  // namespace nimbril
