#include "tests/shell/shell_fixture.h"

namespace nimbril::testing {
namespace card_menu_test {

class CardMenu : public ShellTest {
protected:
    CardMenu() {
        builtins.table = {builtin("builtin.timer", "Timer")};
        extensions.installedList = {extension("dev.example.ci", "CI")};
    }

    void setLayout(std::function<void(NotchLayout&)> edit) {
        NotchLayout layout = layouts.layout();
        edit(layout);
        layouts.replace(layout);
    }

    std::shared_ptr<Shell> shell = makeShell();
};

TEST_F(CardMenu, ALoneCardArrangesItsSourceAndASecondCardItself) {
    const VeskPtr first = post("dev.example.ci/a", kExtension);
    EXPECT_EQ(shell->arrangeKey(*first), "dev.example.ci");
    const VeskPtr second = post("dev.example.ci/b", kExtension);
    EXPECT_EQ(shell->arrangeKey(*store.vesk("dev.example.ci/a")), "dev.example.ci/a");
    EXPECT_EQ(shell->arrangeKey(*second), "dev.example.ci/b");

    // A card the layout places by its own id keeps that id even alone.
    const VeskPtr timer = post("builtin.timer/t", kTimer);
    setLayout([](NotchLayout& layout) { layout.addToPanel("builtin.timer/t"); });
    EXPECT_EQ(shell->arrangeKey(*timer), "builtin.timer/t");
}

TEST_F(CardMenu, PinningMovesKeepsTheStyleAndAlwaysShows) {
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    setLayout([](NotchLayout& layout) {
        layout.left = {{"one", EarRule::Always, ChipStyle::IconAndValue},
                       {"dev.example.ci", EarRule::Alerts, ChipStyle::Value},
                       {"three", EarRule::Always, ChipStyle::IconAndValue},
                       {"four", EarRule::Always, ChipStyle::IconAndValue},
                       {"five", EarRule::Always, ChipStyle::IconAndValue}};
    });
    shell->arrange(*card, ArrangeAction::pin(LayoutSide::Left));  // a full ear that holds the key
    ASSERT_EQ(layouts.layout().left.size(), 5u);
    EXPECT_EQ(layouts.layout().left.back(), (EarItem{"dev.example.ci", EarRule::Always, ChipStyle::Value}));
    EXPECT_TRUE(notches.hints.empty());

    shell->arrange(*card, ArrangeAction::pin(LayoutSide::Right));
    EXPECT_EQ(layouts.layout().left.size(), 4u);
    EXPECT_EQ(layouts.layout().right, (std::vector<EarItem>{{"dev.example.ci", EarRule::Always, ChipStyle::Value}}));
    EXPECT_EQ(shell->placement(*card).ear, LayoutSide::Right);
}

TEST_F(CardMenu, AFullEarRefusesWithAHint) {
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    for (const LayoutSide side : allLayoutSides) {
        notches.hints.clear();
        setLayout([side](NotchLayout& layout) { layout.ear(side) = {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}; });
        const NotchLayout before = layouts.layout();
        shell->arrange(*card, ArrangeAction::pin(side));
        EXPECT_EQ(layouts.layout(), before);
        const std::string sideName = side == LayoutSide::Left ? "left" : "right";
        EXPECT_EQ(
            notches.hints,
            (std::vector<RecordingNotches::Hint>{
                {"The " + sideName + " ear is full", std::string("Take something out of it in Edit Layout first.")}}));
    }
}

TEST_F(CardMenu, UnpinningACardAlsoTakesOutItsWholeSource) {
    post("dev.example.ci/a", kExtension);
    const VeskPtr card = post("dev.example.ci/b", kExtension);
    setLayout([](NotchLayout& layout) {
        layout.left = {{"dev.example.ci/b"}, {"other"}};
        layout.right = {{"dev.example.ci"}};
    });
    shell->arrange(*card, ArrangeAction::unpin());
    EXPECT_EQ(layouts.layout().left, (std::vector<EarItem>{{"other"}}));
    EXPECT_TRUE(layouts.layout().right.empty());
}

TEST_F(CardMenu, ThePanelGoesByTheCardsOwnItemOnlyWhenThereIsOne) {
    post("dev.example.ci/a", kExtension);
    const VeskPtr card = post("dev.example.ci/b", kExtension);
    setLayout([](NotchLayout& layout) {
        layout.addToPanel("dev.example.ci", std::nullopt, PanelSize::Row);
        layout.right = {{"dev.example.ci"}};
    });
    EXPECT_EQ(shell->placement(*card), (VeskPlacement{LayoutSide::Right, PanelSize::Row}));
    shell->arrange(*card, ArrangeAction::size(PanelSize::Card));
    EXPECT_EQ(layouts.layout().panel[0].size, PanelSize::Card);

    setLayout([](NotchLayout& layout) { layout.addToPanel("dev.example.ci/b", std::nullopt, PanelSize::Tile); });
    shell->arrange(*card, ArrangeAction::removeFromPanel());
    ASSERT_EQ(layouts.layout().panel.size(), 1u);
    EXPECT_EQ(layouts.layout().panel[0].key, "dev.example.ci");

    // Resizing a card the panel does not hold adds nothing.
    const VeskPtr timer = post("builtin.timer/t", kTimer);
    shell->arrange(*timer, ArrangeAction::size(PanelSize::Tile));
    EXPECT_EQ(layouts.layout().panel.size(), 1u);
    EXPECT_EQ(shell->placement(*timer), VeskPlacement{});
}

TEST_F(CardMenu, MutingStoresTheMuteKeys) {
    const VeskPtr posted = post("webhook/a", kWebhook);
    const VeskPtr timer = post("builtin.timer/t", kTimer);
    shell->mute(posted->source);
    shell->mute(timer->source);
    EXPECT_EQ(store.mutedSources(), (std::set<std::string>{"builtin.timer", "webhook:Terminal"}));
    EXPECT_EQ(defaults.stringListValue(Shell::kMutedSourcesKey),
              (std::vector<std::string>{"builtin.timer", "webhook:Terminal"}));
    EXPECT_TRUE(store.vesks().empty());
}

TEST_F(CardMenu, TheExplanationSaysWhereACardComesFrom) {
    struct Case {
        VeskSource source;
        std::string informative;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {kWebhook,
         "“Card webhook/x” comes from a webhook: something on this computer sent it to Nimbril’s local address. "
         "It’s showing because its state is running, last updated just now.",
         {"OK", "Terminal Settings…", "Mute Terminal"}},
        {kOwn,
         "“Card nimbril/x” comes from Nimbril itself. It’s showing because its state is running, last updated just "
         "now.",
         {"OK", "Nimbril Settings…"}},
        {kTimer,
         "“Card builtin.timer/x” comes from the built-in Timer vesk. It’s showing because its state is running, last "
         "updated just now.",
         {"OK", "Timer Settings…", "Mute Timer"}},
        {kExtension,
         "“Card dev.example.ci/x” comes from the CI extension. It refreshes every 5m. It’s showing because its state "
         "is running, last updated just now.",
         {"OK", "CI Settings…", "Mute CI"}},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        const VeskPtr card = post(c.source.id + "/x", c.source);
        shell->explain(*card);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0], (ShellAlert{"From " + c.source.title, c.informative, c.buttons}));
    }
    EXPECT_EQ(notches.collapses, 4);
}

TEST_F(CardMenu, TheExplanationsAgeAndStateWords) {
    struct Case {
        double age;
        VeskState state;
        std::string ending;
    };
    const Case cases[] = {
        {44, VeskState::Failure, "its state is failed, last updated just now."},
        {45, VeskState::Attention, "its state is needs attention, last updated 45s ago."},
        {3700, VeskState::Success, "its state is finished, last updated 1h ago."},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        const VeskPtr card = post("dev.example.ci/age", kExtension, c.state);
        clock.advance(c.age);
        shell->explain(*card);
        ASSERT_EQ(alerts.shown.size(), 1u);
        const std::string& text = alerts.shown[0].informative;
        EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << text;
    }
}

TEST_F(CardMenu, TheExplanationsButtonsOpenSettingsOrMute) {
    const VeskPtr card = post("dev.example.ci/a", kExtension);
    alerts.answer = 1;
    shell->explain(*card);
    EXPECT_EQ(settingsWindow.shown,
              (std::vector<SettingsRequest>{{SettingsPane::extensions, "dev.example.ci", {}, {}}}));
    EXPECT_TRUE(store.mutedSources().empty());
    alerts.answer = 2;
    shell->explain(*card);
    EXPECT_EQ(store.mutedSources(), std::set<std::string>{"dev.example.ci"});
}

}  // namespace card_menu_test
}  // namespace nimbril::testing
