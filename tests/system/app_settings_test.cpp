#include "app/system/app_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/platform/defaults/memory_defaults_store.h"

namespace nimbril {
namespace app_settings_test {

using Trigger = AppSettings::ExpandTrigger;

nlohmann::json storedJson(const DefaultsStore& store, std::string_view key) {
    const auto data = store.dataValue(key);
    return data ? nlohmann::json::parse(data->bytes) : nlohmann::json();
}

TEST(AppSettingsTest, AnEmptyStoreGivesTheDefaultsAndGainsOnlyTheHotKeys) {
    MemoryDefaultsStore store;
    AppSettings settings(store);
    EXPECT_EQ(settings.expandTrigger(), Trigger::hover);
    EXPECT_EQ(settings.hoverDelayMilliseconds(), 90);
    EXPECT_TRUE(settings.peekEnabled());
    EXPECT_EQ(settings.workingHours(), (WorkingHours{false, 540, 1080, true}));
    EXPECT_EQ(settings.displayMode(), NotchDisplayMode::allScreens);
    EXPECT_EQ(settings.fullscreenBehavior(), FullscreenBehavior::withoutNotch);
    EXPECT_TRUE(settings.hapticsEnabled());
    EXPECT_FALSE(settings.hideFromScreenRecording());
    EXPECT_EQ(settings.toggleHotKey(), (KeyCombo{11, 4352}));
    EXPECT_EQ(settings.hideHotKey(), (KeyCombo{11, 2816}));
    EXPECT_EQ(settings.quickAddHotKey(), std::nullopt);
    EXPECT_FALSE(settings.hasCompletedOnboarding());
    EXPECT_TRUE(settings.soundsEnabled());
    EXPECT_EQ(settings.attentionReminderMinutes(), 5);

    EXPECT_EQ(store.keys(),
              (std::vector<std::string>{"settings.hideHotKey", "settings.quickAddHotKey", "settings.toggleHotKey"}));
    EXPECT_EQ(storedJson(store, "settings.toggleHotKey"), (nlohmann::json{{"keyCode", 11}, {"carbonModifiers", 4352}}));
    EXPECT_EQ(storedJson(store, "settings.hideHotKey"), (nlohmann::json{{"keyCode", 11}, {"carbonModifiers", 2816}}));
    EXPECT_EQ(store.dataValue("settings.quickAddHotKey"), DefaultsData{});
}

TEST(AppSettingsTest, StoredValuesOfTheWrongKindReadAsDefaults) {
    MemoryDefaultsStore store;
    store.set("settings.expandTrigger", std::string("Click"));
    store.set("settings.hoverDelayMs", std::string("150"));
    store.set("settings.peekEnabled", std::int64_t{0});
    store.set("settings.attentionReminderMinutes", std::int64_t{1} << 40);
    store.set("settings.soundsEnabled", false);
    store.set("settings.workingHours", DefaultsData{R"({"enabled": true, "start": 540, "end": 1080})"});
    AppSettings settings(store);
    EXPECT_EQ(settings.expandTrigger(), Trigger::hover);
    EXPECT_EQ(settings.hoverDelayMilliseconds(), 90);
    EXPECT_TRUE(settings.peekEnabled());
    EXPECT_EQ(settings.attentionReminderMinutes(), 5);
    EXPECT_FALSE(settings.soundsEnabled());
    EXPECT_EQ(settings.workingHours(), WorkingHours{});
    // Undecodable working hours stay as stored until the next assignment.
    EXPECT_EQ(store.dataValue("settings.workingHours")->bytes, R"({"enabled": true, "start": 540, "end": 1080})");

    store.set("settings.expandTrigger", std::string("click"));
    EXPECT_EQ(AppSettings(store).expandTrigger(), Trigger::click);
}

TEST(AppSettingsTest, AssigningWritesEveryTimeButReportsOnlyChanges) {
    MemoryDefaultsStore store;
    AppSettings settings(store);
    EXPECT_FALSE(settings.setPeekEnabled(true));
    EXPECT_EQ(store.boolValue("settings.peekEnabled"), true);
    EXPECT_TRUE(settings.setPeekEnabled(false));
    EXPECT_EQ(store.boolValue("settings.peekEnabled"), false);

    EXPECT_TRUE(settings.setExpandTrigger(Trigger::click));
    EXPECT_EQ(store.stringValue("settings.expandTrigger"), "click");
    EXPECT_TRUE(settings.setHoverDelayMilliseconds(150));
    EXPECT_EQ(store.integerValue("settings.hoverDelayMs"), 150);
    EXPECT_TRUE(settings.setDisplayMode(NotchDisplayMode::screenWithCursor));
    EXPECT_EQ(store.stringValue("settings.screens"), "screenWithCursor");
    EXPECT_TRUE(settings.setFullscreenBehavior(FullscreenBehavior::everywhere));
    EXPECT_EQ(store.stringValue("settings.fullscreen"), "everywhere");
    const WorkingHours hours{true, 600, 1020, false};
    EXPECT_TRUE(settings.setWorkingHours(hours));
    EXPECT_FALSE(settings.setWorkingHours(hours));
    EXPECT_EQ(storedJson(store, "settings.workingHours"),
              (nlohmann::json{{"enabled", true}, {"start", 600}, {"end", 1020}, {"weekdaysOnly", false}}));
    EXPECT_FALSE(settings.setToggleHotKey(KeyCombo{11, 4352}));
    EXPECT_TRUE(settings.setToggleHotKey(KeyCombo{11, 256}));
    EXPECT_TRUE(settings.setAttentionReminderMinutes(15));
    EXPECT_EQ(store.integerValue("settings.attentionReminderMinutes"), 15);

    AppSettings reread(store);
    EXPECT_EQ(reread.expandTrigger(), Trigger::click);
    EXPECT_EQ(reread.hoverDelayMilliseconds(), 150);
    EXPECT_FALSE(reread.peekEnabled());
    EXPECT_EQ(reread.displayMode(), NotchDisplayMode::screenWithCursor);
    EXPECT_EQ(reread.fullscreenBehavior(), FullscreenBehavior::everywhere);
    EXPECT_EQ(reread.workingHours(), hours);
    EXPECT_EQ(reread.toggleHotKey(), (KeyCombo{11, 256}));
    EXPECT_EQ(reread.attentionReminderMinutes(), 15);
}

TEST(AppSettingsTest, ClearedHotKeysStayCleared) {
    MemoryDefaultsStore store;
    {
        AppSettings settings(store);
        EXPECT_TRUE(settings.setToggleHotKey(std::nullopt));
        EXPECT_FALSE(settings.setQuickAddHotKey(std::nullopt));
    }
    AppSettings reread(store);
    EXPECT_EQ(reread.toggleHotKey(), std::nullopt);
    EXPECT_EQ(reread.quickAddHotKey(), std::nullopt);
    EXPECT_EQ(reread.hideHotKey(), (KeyCombo{11, 2816}));
}

TEST(AppSettingsTest, HotKeyReadsDataOnly) {
    // Data that is no combo reads as none; anything that is not data at all reads as the default.
    struct Case {
        const char* what;
        std::optional<DefaultsValue> stored;
        std::optional<KeyCombo> expected;
    };
    const KeyCombo fallback{1, 1};
    const Case cases[] = {
        {"missing", std::nullopt, fallback},
        {"a combo", DefaultsValue(DefaultsData{R"({"keyCode": 3, "carbonModifiers": 256})"}), KeyCombo{3, 256}},
        {"empty data", DefaultsValue(DefaultsData{}), std::nullopt},
        {"data that is no combo", DefaultsValue(DefaultsData{R"({"keyCode": -1, "carbonModifiers": 0})"}),
         std::nullopt},
        {"text", DefaultsValue(std::string("oops")), fallback},
        {"text holding a combo", DefaultsValue(std::string(R"({"keyCode": 3, "carbonModifiers": 256})")), fallback},
        {"Boolean", DefaultsValue(false), fallback},
        {"integer", DefaultsValue(std::int64_t{11}), fallback},
    };
    for (const Case& c : cases) {
        MemoryDefaultsStore store;
        if (c.stored) store.set("settings.hideHotKey", *c.stored);
        EXPECT_EQ(AppSettings::hotKey(store, "settings.hideHotKey", fallback), c.expected) << c.what;
    }

    // Through the settings themselves, a stray toggle entry gives back the default key and repairs the store.
    MemoryDefaultsStore store;
    store.set("settings.toggleHotKey", true);
    AppSettings settings(store);
    EXPECT_EQ(settings.toggleHotKey(), AppSettings::kDefaultToggleHotKey);
    EXPECT_EQ(storedJson(store, "settings.toggleHotKey"), (nlohmann::json{{"keyCode", 11}, {"carbonModifiers", 4352}}));
}

TEST(AppSettingsTest, DisplayModeMigration) {
    struct Case {
        const char* what;
        std::optional<std::string> screens;
        std::optional<std::string> legacy;
        NotchDisplayMode expected;
        std::optional<std::string> screensAfter;
    };
    const Case cases[] = {
        {"current value wins", "primaryScreen", "screenWithCursor", NotchDisplayMode::primaryScreen, "primaryScreen"},
        {"earlier primary screen moves", std::nullopt, "primaryScreen", NotchDisplayMode::primaryScreen,
         "primaryScreen"},
        {"earlier notch screen is dropped", std::nullopt, "notchScreen", NotchDisplayMode::allScreens, std::nullopt},
        {"earlier unknown text", std::nullopt, "somewhere", NotchDisplayMode::allScreens, std::nullopt},
        {"not a display mode, no earlier key", "everywhere", std::nullopt, NotchDisplayMode::allScreens, "everywhere"},
        {"nothing", std::nullopt, std::nullopt, NotchDisplayMode::allScreens, std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryDefaultsStore store;
        if (c.screens) store.set("settings.screens", *c.screens);
        if (c.legacy) store.set("settings.displayMode", *c.legacy);
        EXPECT_EQ(AppSettings(store).displayMode(), c.expected) << c.what;
        EXPECT_EQ(store.stringValue("settings.screens"), c.screensAfter) << c.what;
        if (!c.screens || !notchDisplayModeNamed(*c.screens)) {
            EXPECT_FALSE(store.contains("settings.displayMode")) << c.what;
        }
    }
}

TEST(AppSettingsTest, FullscreenMigration) {
    struct Case {
        const char* what;
        std::optional<DefaultsValue> legacy;
        FullscreenBehavior expected;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"earlier false", DefaultsValue(false), FullscreenBehavior::never, "never"},
        {"earlier true", DefaultsValue(true), FullscreenBehavior::withoutNotch, std::nullopt},
        {"earlier not a Boolean", DefaultsValue(std::string("no")), FullscreenBehavior::withoutNotch, std::nullopt},
        {"nothing", std::nullopt, FullscreenBehavior::withoutNotch, std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryDefaultsStore store;
        if (c.legacy) store.set("settings.hideOnExternalDisplaysInFullscreen", *c.legacy);
        EXPECT_EQ(AppSettings(store).fullscreenBehavior(), c.expected) << c.what;
        EXPECT_EQ(store.stringValue("settings.fullscreen"), c.stored) << c.what;
        EXPECT_FALSE(store.contains("settings.hideOnExternalDisplaysInFullscreen")) << c.what;
    }
}

TEST(AppSettingsTest, NotchBehaviorFollowsFourValues) {
    MemoryDefaultsStore store;
    AppSettings settings(store);
    settings.setExpandTrigger(Trigger::click);
    settings.setHoverDelayMilliseconds(150);
    settings.setHapticsEnabled(false);
    settings.setHideFromScreenRecording(true);
    EXPECT_EQ(settings.notchBehavior(), (NotchBehavior{false, 0.15, 0.25, false, true}));
    settings.setHoverDelayMilliseconds(-40);
    EXPECT_EQ(settings.notchBehavior().hoverDelay, 0.0);
}

}  // namespace app_settings_test
}  // namespace nimbril
