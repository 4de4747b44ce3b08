#include "tests/shell/shell_fixture.h"

namespace nimbril::testing {
namespace layout_effects_test {

class LayoutEffects : public ShellTest {
protected:
    LayoutEffects() {
        builtins.table = {builtin("builtin.timer", "Timer"), builtin("builtin.weather", "Weather")};
        extensions.installedList = {extension("dev.example.ci", "CI"), extension("dev.example.mail", "Mail")};
        extensions.installedList[1].isEnabled = true;
    }

    void edit(const std::function<void(NotchLayout&)>& change) {
        NotchLayout layout = layouts.layout();
        change(layout);
        layouts.replace(layout);
    }

    bool enabled(const std::string& id) const { return extensions.installed(id)->isEnabled; }

    std::shared_ptr<Shell> shell = makeShell();
};

TEST_F(LayoutEffects, PlacingAnExtensionsCardKeyEnablesItAndRemovingItDisables) {
    shell->observeLayout();
    EXPECT_FALSE(enabled("dev.example.ci"));
    EXPECT_FALSE(enabled("dev.example.mail"));  // placed nowhere

    edit([](NotchLayout& layout) { layout.addToPanel("dev.example.ci/build"); });
    EXPECT_TRUE(enabled("dev.example.ci"));
    edit([](NotchLayout& layout) { layout.removeFromPanel("dev.example.ci/build"); });
    EXPECT_FALSE(enabled("dev.example.ci"));
    edit([](NotchLayout& layout) { layout.pin("dev.example.ci", LayoutSide::Right); });
    EXPECT_TRUE(enabled("dev.example.ci"));
    EXPECT_EQ(builtins.synced.back(), std::unordered_set<std::string>{"dev.example.ci"});
}

TEST_F(LayoutEffects, DemandFollowsTheEarRulesAndTheOpenPanel) {
    struct Case {
        bool open;
        std::map<std::string, SourceDemand> demand;
    };
    edit([](NotchLayout& layout) {
        layout.pin("builtin.timer", LayoutSide::Left, std::nullopt, EarRule::Always);
        layout.pin("builtin.weather/today", LayoutSide::Right, std::nullopt, EarRule::WhenActive);
        layout.addToPanel("builtin.weather/today");
        layout.addToPanel("builtin.timer");
    });
    const Case cases[] = {
        {false, {{"builtin.timer", SourceDemand::Glanceable}}},
        {true, {{"builtin.timer", SourceDemand::Focused}, {"builtin.weather", SourceDemand::Focused}}},
    };
    for (const Case& c : cases) {
        notches.expanded = c.open;
        shell->updateSourceDemand();
        EXPECT_EQ(builtins.demands.back(), c.demand) << c.open;
    }
}

TEST_F(LayoutEffects, AppearancesWithoutPeeksMakeCardsQuiet) {
    edit([](NotchLayout& layout) {
        layout.appearance["dev.example.ci/build"] = VeskAppearance{std::nullopt, std::nullopt, false};
        layout.appearance["builtin.timer"] = VeskAppearance{IconTint::Red, std::nullopt, true};
    });
    shell->applyLayout();
    EXPECT_EQ(store.quietSources(), std::set<std::string>{"dev.example.ci/build"});
}

TEST_F(LayoutEffects, RetiredSourcesAreRenamed) {
    edit([](NotchLayout& layout) {
        layout.addToPanel("dev.nimbril.github-actions/ci");
        layout.addToPanel("dev.nimbril.github");
        layout.pin("dev.nimbril.github-actions", LayoutSide::Left);
    });
    shell->renameRetiredSources();
    const NotchLayout& layout = layouts.layout();
    ASSERT_EQ(layout.panel.size(), 2u);
    EXPECT_EQ(layout.panel[0].key, "dev.nimbril.github/ci");
    EXPECT_EQ(layout.panel[1].key, "dev.nimbril.github");
    EXPECT_EQ(layout.left, (std::vector<EarItem>{{"dev.nimbril.github"}}));
}

TEST_F(LayoutEffects, TheMigrationPlacesConnectedAgentsAndEnabledExtensionsOnce) {
    agents = {{Agent::claudeCode, IntegrationStatus::connected()},
              {Agent::codex, IntegrationStatus::outdated()},
              {Agent::cursor, IntegrationStatus::notInstalled()}};
    auto flags = std::make_shared<MemoryDefaultsStore>();
    flags->set("dev.nimbril.markets", true);
    flags->set("dev.nimbril.github", true);
    flags->set("dev.nimbril.linear", false);
    flags->set("com.example.other", true);
    flags->set("dev.nimbril.weird", std::string("true"));
    enabledFlags = flags;
    edit([](NotchLayout& layout) { layout.addToPanel("builtin.timer"); });

    shell->migrateLayoutIfNeeded();
    const NotchLayout migrated = layouts.layout();
    std::vector<std::string> panel;
    for (const PanelItem& item : migrated.panel) panel.push_back(item.key);
    EXPECT_EQ(panel, (std::vector<std::string>{"dev.nimbril.claude-code", "dev.nimbril.codex", "builtin.timer",
                                               "dev.nimbril.github", "dev.nimbril.markets"}));
    EXPECT_EQ(migrated.left, (std::vector<EarItem>{{"dev.nimbril.claude-code", EarRule::WhenActive},
                                                   {"dev.nimbril.codex", EarRule::WhenActive}}));
    EXPECT_EQ(defaults.boolValue(Shell::kMigratedKey), true);

    edit([](NotchLayout& layout) { layout.removeFromPanel("dev.nimbril.markets"); });
    const NotchLayout changed = layouts.layout();
    shell->migrateLayoutIfNeeded();
    EXPECT_EQ(layouts.layout(), changed);
}

TEST_F(LayoutEffects, WithoutOnboardingTheMigrationNeverHappens) {
    onboarded = false;
    agents = {{Agent::claudeCode, IntegrationStatus::connected()}};
    shell->migrateLayoutIfNeeded();
    EXPECT_EQ(layouts.layout(), NotchLayout{});
    EXPECT_EQ(defaults.boolValue(Shell::kMigratedKey), true);
    onboarded = true;
    shell->migrateLayoutIfNeeded();
    EXPECT_EQ(layouts.layout(), NotchLayout{});
}

}  // namespace layout_effects_test
}  // namespace nimbril::testing
