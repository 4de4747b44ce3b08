#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app/app_root.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/hotkeys/fake_hot_key_grabber.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/runtime/extension_host.h"
#include "app/shell/settings_window.h"
#include "app/shell/url_commands.h"
#include "app/system/app_settings.h"
#include "app/system/app_settings_object.h"
#include "tests/app/fake_app_platform.h"

namespace nimbril::testing {
namespace app_lifecycle_test {

class RecordingSettingsWindow final : public SettingsWindow {
public:
    void show(const SettingsRequest& request) override { shown.push_back(request); }
    std::vector<SettingsRequest> shown;
};

// The root's start, quit, reopen and links over fakes.
class AppLifecycleTest : public ::testing::Test, protected FakeAppPlatform {
protected:
    AppRoot::Platform faces() {
        AppRoot::Platform made = platform();
        made.settingsWindow = &window;
        made.hotKeys = hotKeys;
        made.exit = [this] { exits.push_back(clock.now()); };
        return made;
    }
    MemoryDefaultsStore& settingsSuite() {
        auto& suite = suites["app.nimbril.mac"];
        if (!suite) suite = std::make_shared<MemoryDefaultsStore>();
        return *suite;
    }

    RecordingSettingsWindow window;
    FakeHotKeyGrabber grabber;
    GlobalHotKeyManager hotKeys{grabber};
    std::vector<double> exits;
};

TEST_F(AppLifecycleTest, TheBareWebhookMuteIsReadAsTheSenderlessOneAndNotRewritten) {
    settingsSuite().set("notch.mutedSources", std::vector<std::string>{"webhook", "builtin.timer"});
    AppRoot root(faces());
    root.start({.noRuntime = true});
    EXPECT_EQ(root.store().mutedSources(), (std::set<std::string>{"webhook:Webhook", "builtin.timer"}));
    EXPECT_EQ(settingsSuite().stringListValue("notch.mutedSources"),
              (std::vector<std::string>{"webhook", "builtin.timer"}));
}

TEST_F(AppLifecycleTest, UnderUnitTestsNothingStarts) {
    AppRoot root(faces());
    root.start({.noRuntime = true, .hostsUnitTests = true});
    EXPECT_FALSE(listener.open);
    EXPECT_TRUE(grabber.grabbed.empty());
}

TEST_F(AppLifecycleTest, LaunchRegistersTheStoredHotKeysAndFollowsTheirChanges) {
    AppRoot root(faces());
    root.start({.noRuntime = true});
    // The defaults: toggle Super+Ctrl+B, hide Alt+Shift+Ctrl+B; quick add has none.
    EXPECT_EQ(grabber.grabbed, (std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>{
                                   {1, {11, KeyCombo::kCommand | KeyCombo::kControl}},
                                   {2, {11, KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption}}}));
    root.settings().setQuickAddHotKey(KeyCombo{40, KeyCombo::kCommand});
    EXPECT_EQ(grabber.grabbed.count(3), 1u);
    root.settings().setQuickAddHotKey(std::nullopt);
    EXPECT_EQ(grabber.grabbed.count(3), 0u);
    EXPECT_EQ(grabber.grabbed.size(), 2u);
}

TEST_F(AppLifecycleTest, QuitEndsOnceTheHostHasStoppedWithinFiveSeconds) {
    AppRoot root(faces());
    root.start({.noRuntime = true});
    const double start = clock.now();
    root.requestQuit();
    root.requestQuit();
    scheduler.advance(6);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_LE(exits[0] - start, 5.0);
    EXPECT_FALSE(listener.open);
}

TEST_F(AppLifecycleTest, ReopenWithoutAHiddenNotchOpensTheGeneralSettings) {
    AppRoot root(faces());
    root.start({.noRuntime = true});
    using Kind = InstanceRequest::Kind;
    using Requests = std::vector<InstanceRequest>;
    EXPECT_EQ(root.handle({{Kind::reopen, {}}}), Requests{});
    // What it did not take is answered, for the launch that asked to say so.
    EXPECT_EQ(root.handle({{Kind::url, "nimbril://settings/extensions/dev.x"}, {Kind::url, "nimbril://nothing"}}),
              (Requests{{Kind::url, "nimbril://nothing"}}));
    EXPECT_EQ(
        root.handle({{Kind::file, "/tmp/notes.txt"}, {Kind::file, "/tmp/t.NIMBRIL"}, {Kind::file, "/tmp/u.nimbril"}}),
        (Requests{{Kind::file, "/tmp/notes.txt"}, {Kind::file, "/tmp/u.nimbril"}}));
    EXPECT_EQ(root.handle({{Kind::url, "nimbril://github/install"}, {Kind::url, "https://example.com"}}),
              (Requests{{Kind::url, "nimbril://github/install"}, {Kind::url, "https://example.com"}}));
    EXPECT_EQ(window.shown, (std::vector<SettingsRequest>{
                                {},
                                {SettingsPane::extensions, "dev.x", std::nullopt, std::nullopt},
                                {SettingsPane::extensions, std::nullopt, "/tmp/t.NIMBRIL", std::nullopt},
                            }));
}

TEST_F(AppLifecycleTest, APackageOpenedBeforeLaunchWaitsForTheNotch) {
    AppRoot root(faces());
    root.handle({{InstanceRequest::Kind::file, "/tmp/a.nimbril"}});
    EXPECT_TRUE(window.shown.empty());
    root.start({.noRuntime = true});
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].install, std::filesystem::path("/tmp/a.nimbril"));
}

TEST_F(AppLifecycleTest, SkippingOnboardingGivesTheStarterLayoutForAMissingFile) {
    AppRoot skipped(faces(), {.skipOnboarding = true});
    EXPECT_EQ(skipped.layoutStore().layout(), initialLayout(false));
    AppRoot first(faces());
    EXPECT_EQ(first.layoutStore().layout(), initialLayout(true));
    EXPECT_NE(initialLayout(false), initialLayout(true));
}

struct OnboardingLaunch {
    const char* name;
    bool completed;
    bool skip;
    bool starts;
};

class AppOnboardingLaunchTest : public AppLifecycleTest, public ::testing::WithParamInterface<OnboardingLaunch> {};

TEST_P(AppOnboardingLaunchTest, AFreshProfileStartsTheOnboardingAtLaunch) {
    if (GetParam().completed) settingsSuite().set(std::string(AppSettings::kOnboardingKey), true);
    AppRoot root(faces(), {.skipOnboarding = GetParam().skip});
    root.start({.noRuntime = true, .skipOnboarding = GetParam().skip});
    ASSERT_EQ(root.firstRun() != nullptr, GetParam().starts);
    if (GetParam().starts) {
        EXPECT_EQ(root.firstRun()->beat(), FirstRun::Beat::waking);
        EXPECT_TRUE(root.layoutStore().layout().placedKeys().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppOnboardingLaunchTest,
                         ::testing::Values(OnboardingLaunch{"fresh", false, false, true},
                                           OnboardingLaunch{"skipped", false, true, false},
                                           OnboardingLaunch{"finished", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppLifecycleTest, TheOnboardingLinkStartsOneAndASecondIsIgnored) {
    settingsSuite().set(std::string(AppSettings::kOnboardingKey), true);
    AppRoot root(faces());
    root.start({.noRuntime = true});
    ASSERT_EQ(root.firstRun(), nullptr);
    root.urlCommands().handleURL("nimbril://onboarding");
    FirstRun* first = root.firstRun();
    ASSERT_NE(first, nullptr);
    first->advance();  // the person woke the egg
    root.urlCommands().handleURL("nimbril://onboarding");
    EXPECT_EQ(root.firstRun(), first);
    EXPECT_EQ(root.firstRun()->beat(), FirstRun::Beat::hello);

    // Playing it writes the real layout and settings.
    first->advance();
    EXPECT_TRUE(root.layoutStore().layout().placedKeys().contains("builtin.pip"));
    first->skip();
    EXPECT_TRUE(root.settings().hasCompletedOnboarding());
}

}  // namespace app_lifecycle_test
}  // namespace nimbril::testing
