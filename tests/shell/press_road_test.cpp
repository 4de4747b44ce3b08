#include "tests/shell/shell_fixture.h"

namespace nimbril::testing {
namespace press_road_test {

VeskAction action(std::string id, std::optional<std::string> url = {}, std::optional<std::string> copy = {}) {
    VeskAction pressed = VeskAction::button(std::move(id), "Press");
    pressed.url = std::move(url);
    pressed.copy = std::move(copy);
    return pressed;
}

class PressRoad : public ShellTest {
protected:
    PressRoad() {
        builtins.table = {builtin("builtin.timer", "Timer")};
        extensions.installedList = {extension("dev.example.ci", "CI")};
    }
    std::shared_ptr<Shell> shell = makeShell();
    VeskInteractions bundle = shell->makeInteractions();
};

TEST_F(PressRoad, ALinkOpensAndLeavesTheClipboardAloneEvenWithCopyText) {
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    bundle.perform(*card, action("open", "https://example.com/a", "secret"), std::nullopt);
    bundle.perform(*card, action("open", "file:///etc/passwd"), std::nullopt);
    EXPECT_EQ(destinations.opened, std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(pasteboard.writes, 0);
    EXPECT_TRUE(notches.hints.empty());
    EXPECT_TRUE(extensions.pressed.empty());
}

TEST_F(PressRoad, CopiedTextShowsWholeUpToSixtyCharacters) {
    struct Case {
        std::string text;
        std::string detail;
    };
    const std::string sixty(60, 'a');
    const std::string accented = std::string(59, 'b') + "é" + "c";  // 61 characters, more bytes
    const Case cases[] = {
        {sixty, sixty},
        {sixty + "z", std::string(59, 'a') + "…"},
        {accented, std::string(59, 'b') + "…"},
        {"short", "short"},
    };
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    for (const Case& c : cases) {
        notches.hints.clear();
        bundle.perform(*card, action("copy", std::nullopt, c.text), std::nullopt);
        EXPECT_EQ(pasteboard.text, c.text);
        ASSERT_EQ(notches.hints.size(), 1u);
        EXPECT_EQ(notches.hints[0], (RecordingNotches::Hint{"Copied", c.detail}));
    }
    EXPECT_TRUE(extensions.pressed.empty());
}

TEST_F(PressRoad, APressMarksTheCardAnsweredSoTheReplyShowsAtOnce) {
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    clock.advance(0.2);
    bundle.perform(*card, action("open", "https://example.com"), std::nullopt);
    VeskPayload reply = card->payload;
    reply.title = "Answered";
    store.receive(VeskUpdate{reply}, kExtension);
    EXPECT_EQ(store.vesk("dev.example.ci/a")->payload.title, "Answered");

    // Without a press the same quick update waits out the coalescing window.
    const VeskPtr other = post("dev.example.ci/b", kExtension);
    clock.advance(0.2);
    VeskPayload quick = other->payload;
    quick.title = "Later";
    store.receive(VeskUpdate{quick}, kExtension);
    EXPECT_NE(store.vesk("dev.example.ci/b")->payload.title, "Later");
}

TEST_F(PressRoad, PressesGoToTheirProducer) {
    struct Case {
        VeskSource source;
        bool timerRuns;
        std::vector<std::string> builtinPresses;
        std::vector<std::string> extensionPresses;
        int updateChecks;
    };
    const Case cases[] = {
        {kTimer, true, {"builtin.timer/t"}, {}, 0},
        {kTimer, false, {}, {}, 0},  // a stopped built-in source reaches nobody
        {kExtension, true, {}, {"dev.example.ci/t"}, 0},
        {kWebhook, true, {}, {"webhook/t"}, 0},
        {kOwn, true, {}, {}, 1},
    };
    for (const Case& c : cases) {
        builtins.pressed.clear();
        extensions.pressed.clear();
        updateChecks = 0;
        builtins.running = c.timerRuns ? std::set<std::string>{"builtin.timer"} : std::set<std::string>{};
        const VeskPtr card = post(c.source.id + "/t", c.source);
        bundle.perform(*card, action("go"), std::nullopt);
        EXPECT_EQ(builtins.pressed, c.builtinPresses) << c.source.id;
        EXPECT_EQ(extensions.pressed, c.extensionPresses) << c.source.id;
        EXPECT_EQ(updateChecks, c.updateChecks) << c.source.id;
    }
}

TEST_F(PressRoad, TheApplicationsOwnLinkOpensWithoutAnUpdateCheck) {
    const VeskPtr card = post("nimbril/whats-new", kOwn);
    bundle.perform(*card, action("whats-new", "https://example.com/changelog"), std::nullopt);
    EXPECT_EQ(updateChecks, 0);
    EXPECT_EQ(destinations.opened, std::vector<std::string>{"https://example.com/changelog"});
    bundle.open(*card);  // no link on the card: the update check
    EXPECT_EQ(updateChecks, 1);
}

TEST_F(PressRoad, DismissingAnHttpCardReleasesItsWaitingRequests) {
    const VeskPtr posted = post("webhook/q", kWebhook);
    const VeskPtr fromExtension = post("dev.example.ci/q", kExtension);
    bundle.dismiss(*posted);
    bundle.dismiss(*fromExtension);
    EXPECT_FALSE(store.vesk("webhook/q"));
    EXPECT_FALSE(store.vesk("dev.example.ci/q"));
    EXPECT_EQ(extensions.released, std::vector<std::string>{"webhook/q"});
}

TEST_F(PressRoad, SettingsRouting) {
    struct Case {
        std::optional<std::string> name;
        SettingsRequest shown;
    };
    const Case cases[] = {
        {std::nullopt, {SettingsPane::general, {}, {}, {}}},
        {"webhooks", {SettingsPane::webhooks, {}, {}, {}}},
        {"webhook", {SettingsPane::webhooks, {}, {}, {}}},
        {"nimbril", {SettingsPane::about, {}, {}, {}}},
        {"feedback", {SettingsPane::feedback, {}, {}, {}}},
        {"builtin.timer", {SettingsPane::extensions, "builtin.timer", {}, {}}},
    };
    for (const Case& c : cases) {
        settingsWindow.shown.clear();
        const int collapsesBefore = notches.collapses;
        bundle.openSettings(c.name);
        ASSERT_EQ(settingsWindow.shown.size(), 1u);
        EXPECT_EQ(settingsWindow.shown[0], c.shown) << c.name.value_or("(none)");
        EXPECT_EQ(notches.collapses, collapsesBefore + 1);
    }
}

TEST_F(PressRoad, OptionsWithoutSuggestionsSuggestNothing) {
    PreferenceDefinition places;
    places.name = "places";
    SourceDescriptor clock = builtin("builtin.worldclock", "World Clock");
    clock.preferences = {places};
    PreferenceDefinition token;
    token.name = "places";
    token.type = PreferenceDefinition::Kind::password;
    builtins.table = {clock, builtin("builtin.timer", "Timer")};
    EXPECT_TRUE(bundle.suggestsOption("builtin.worldclock", "places"));
    EXPECT_FALSE(bundle.suggestsOption("builtin.worldclock", "city"));
    EXPECT_FALSE(bundle.suggestsOption("builtin.timer", "places"));  // no options at all
    clock.preferences = {token};
    builtins.table = {clock};
    EXPECT_FALSE(bundle.suggestsOption("builtin.worldclock", "places"));  // only a secret
}

TEST_F(PressRoad, TheBundleDoesNothingOnceTheShellIsGone) {
    const VeskPtr card = post("webhook/q", kWebhook);
    shell.reset();
    bundle.dismiss(*card);
    bundle.perform(*card, action("copy", std::nullopt, "text"), std::nullopt);
    bundle.openSettings(std::nullopt);
    EXPECT_TRUE(store.vesk("webhook/q"));
    EXPECT_EQ(pasteboard.writes, 0);
    EXPECT_TRUE(settingsWindow.shown.empty());
    EXPECT_EQ(bundle.placement(*card), VeskPlacement{});
    EXPECT_FALSE(bundle.hideShortcut());
}

}  // namespace press_road_test
}  // namespace nimbril::testing
