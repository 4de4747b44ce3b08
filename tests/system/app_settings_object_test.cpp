#include "app/system/app_settings_object.h"

#include <gtest/gtest.h>

#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace app_settings_object_test {

TEST(AppSettingsObjectTest, SignalsOnlyOnChangeButWritesEveryTime) {
    MemoryDefaultsStore store;
    AppSettingsObject settings(store);
    int peek = 0;
    int behavior = 0;
    int hours = 0;
    int toggle = 0;
    QObject::connect(&settings, &AppSettingsObject::peekEnabledChanged, [&] { ++peek; });
    QObject::connect(&settings, &AppSettingsObject::notchBehaviorChanged, [&] { ++behavior; });
    QObject::connect(&settings, &AppSettingsObject::workingHoursChanged, [&] { ++hours; });
    QObject::connect(&settings, &AppSettingsObject::toggleHotKeyChanged, [&] { ++toggle; });

    store.remove("settings.peekEnabled");
    settings.setPeekEnabled(true);
    EXPECT_EQ(peek, 0);
    EXPECT_EQ(store.boolValue("settings.peekEnabled"), true);
    settings.setPeekEnabled(false);
    EXPECT_EQ(peek, 1);

    settings.setProperty("expandTrigger", "click");
    settings.setProperty("expandTrigger", "click");
    settings.setProperty("expandTrigger", "Click");  // names no case: ignored
    EXPECT_EQ(settings.expandTrigger(), "click");
    settings.setHoverDelayMilliseconds(90);
    EXPECT_EQ(behavior, 1);

    settings.setProperty("workingHoursStart", 600);
    settings.setProperty("workingHoursStart", 600);
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(settings.workingHours(), (WorkingHours{false, 600, 1080, true}));

    settings.setProperty("toggleHotKey", QVariant());
    EXPECT_EQ(toggle, 1);
    EXPECT_FALSE(settings.property("toggleHotKey").isValid());
    settings.setProperty("toggleHotKey", QVariantMap{{"keyCode", 11}, {"carbonModifiers", 256}});
    EXPECT_EQ(settings.settings().toggleHotKey(), (KeyCombo{11, 256}));
    EXPECT_EQ(settings.property("toggleHotKey").toMap().value("carbonModifiers").toUInt(), 256u);
    EXPECT_EQ(toggle, 2);

    settings.setProperty("displayMode", "primaryScreen");
    settings.setProperty("displayMode", "nowhere");
    EXPECT_EQ(settings.displayMode(), "primaryScreen");
    EXPECT_EQ(store.stringValue("settings.screens"), "primaryScreen");
}

}  // namespace app_settings_object_test
}  // namespace nimbril
