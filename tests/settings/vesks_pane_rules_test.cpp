#include <gtest/gtest.h>

#include "app/settings/support/energy_level.h"
#include "app/settings/support/extension_badge.h"
#include "app/settings/support/placement_label.h"
#include "app/settings/support/relative_time_text.h"
#include "app/settings/support/sign_in_texts.h"
#include "app/settings/support/vesks_selection.h"
#include "app/sources/source_category.h"

namespace nimbril {
namespace vesks_pane_rules_test {

NotchLayout layoutWith(std::vector<std::string> left, std::vector<std::string> right, std::vector<std::string> panel) {
    NotchLayout layout;
    for (auto& key : left) layout.left.push_back({key});
    for (auto& key : right) layout.right.push_back({key});
    for (auto& key : panel) layout.panel.push_back({key});
    return layout;
}

TEST(PlacementLabel, NamesTheEarAndThePanel) {
    struct Case {
        NotchLayout layout;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {layoutWith({}, {}, {}), std::nullopt},
        {layoutWith({"builtin.clock"}, {}, {}), "Left ear"},
        {layoutWith({}, {"builtin.clock"}, {}), "Right ear"},
        {layoutWith({}, {}, {"builtin.clock"}), "Panel"},
        {layoutWith({"builtin.clock"}, {}, {"builtin.clock"}), "Left ear \u00B7 Panel"},
        {layoutWith({}, {"builtin.clock"}, {"builtin.clock"}), "Right ear \u00B7 Panel"},
        {layoutWith({"builtin.weather"}, {}, {"builtin.weather"}), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(placementLabel("builtin.clock", c.layout), c.label);
}

TEST(VesksSelection, TakesARequestKeepsAListedSelectionElseTheFirst) {
    using Ids = std::vector<std::string>;
    struct Case {
        std::optional<std::string> requested, current;
        Ids ids;
        VesksSelectionOutcome outcome;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}, {std::nullopt, false}},
        {std::nullopt, std::nullopt, {"a", "b"}, {"a", false}},
        {"b", std::nullopt, {"a", "b"}, {"b", true}},
        {"b", "a", {"a", "b"}, {"b", true}},
        {"later", "a", {"a", "b"}, {"a", false}},  // kept for a later run
        {"later", std::nullopt, {"a"}, {"a", false}},
        {std::nullopt, "b", {"a", "b"}, {"b", false}},
        {std::nullopt, "gone", {"a", "b"}, {"a", false}},  // uninstalled: back to the first
        {"later", std::nullopt, {"a", "later"}, {"later", true}},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseVesksSelection(c.requested, c.current, c.ids), c.outcome);
}

TEST(EnergyLevel, ComparesStrictlyGreater) {
    struct Case {
        double cpu;
        std::int64_t heap;
        EnergyLevel level;
    };
    const Case cases[] = {
        {0, 0, EnergyLevel::low},
        {500, 8'000'000, EnergyLevel::low},
        {500.001, 0, EnergyLevel::medium},
        {0, 8'000'001, EnergyLevel::medium},
        {5000, 32'000'000, EnergyLevel::medium},
        {5000, 1000, EnergyLevel::medium},
        {5000.001, 0, EnergyLevel::high},
        {0, 32'000'001, EnergyLevel::high},
        {0, 40'000'000, EnergyLevel::high},
    };
    for (const Case& c : cases) EXPECT_EQ(energyLevel(c.cpu, c.heap), c.level) << c.cpu << " " << c.heap;
    EXPECT_EQ(label(EnergyLevel::medium), "Medium");
    EXPECT_EQ(energyLevelFromRaw(3), EnergyLevel::high);
    EXPECT_EQ(energyLevelFromRaw(0), std::nullopt);
    EXPECT_EQ(energyLevelFromRaw(4), std::nullopt);
}

TEST(StatusBadge, LabelAndToneByStatus) {
    using E = InstalledExtension;
    struct Case {
        E::Status status;
        StatusBadgeLook look;
    };
    const Case cases[] = {
        {E::NeedsSetup{{"Token"}}, {"Needs Setup", BadgeTone::orange}},
        {E::Crashed{"boom"}, {"Crashed", BadgeTone::red}},
        {E::Disabled{}, {"Not added", BadgeTone::secondary}},
        {E::Loading{}, {"Loading", BadgeTone::secondary}},
        {E::Idle{}, {"Idle", BadgeTone::secondary}},
        {E::Running{}, {"Running", BadgeTone::green}},
    };
    for (const Case& c : cases) EXPECT_EQ(statusBadge(c.status), c.look);
}

TEST(ExtensionRowLook, EmphasisAndTrailingFollowThePlacement) {
    using E = InstalledExtension;
    using T = ExtensionRowLook::Trailing;
    using Placement = std::optional<std::optional<std::string>>;
    struct Case {
        E::Status status;
        bool enabled;
        Placement placement;
        bool emphasized;
        T trailing;
    };
    const Case cases[] = {
        {E::Idle{}, true, std::nullopt, true, T::badge},
        {E::Idle{}, false, std::nullopt, false, T::badge},
        {E::Crashed{"x"}, true, std::nullopt, true, T::badge},
        {E::Crashed{"x"}, true, Placement{std::optional<std::string>{}}, false, T::nothing},
        {E::Running{}, true, Placement{std::optional<std::string>{}}, false, T::nothing},
        {E::Running{}, true, Placement{"Panel"}, true, T::placement},
        {E::NeedsSetup{}, true, Placement{"Panel"}, true, T::badge},
        {E::Crashed{"x"}, false, Placement{"Left ear"}, true, T::badge},
    };
    for (const Case& c : cases) {
        E extension;
        extension.status = c.status;
        extension.isEnabled = c.enabled;
        const ExtensionRowLook look = extensionRowLook(extension, c.placement);
        EXPECT_EQ(look.emphasized, c.emphasized);
        EXPECT_EQ(look.trailing, c.trailing);
    }
}

TEST(ExtensionRowLook, HidesOnlyTheMakersOwnAuthor) {
    struct Case {
        std::optional<std::string> author, shown;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt}, {"Nimbril", std::nullopt}, {"nimbril", "nimbril"}, {"Ada", "Ada"}};
    for (const Case& c : cases) {
        InstalledExtension extension;
        extension.manifest.author = c.author;
        EXPECT_EQ(extensionRowLook(extension, std::nullopt).author, c.shown);
    }
}

TEST(SignInTexts, WordTheSectionsAndRows) {
    ExtensionSignIn github{"github", "GitHub", std::nullopt, {}};
    EXPECT_EQ(SignInTexts::sectionHeader(github, 1), "Accounts");
    EXPECT_EQ(SignInTexts::sectionHeader(github, 2), "GitHub Accounts");
    EXPECT_EQ(SignInTexts::connectButton(github), "Connect GitHub\u2026");
    EXPECT_EQ(SignInTexts::explanation(github),
              "Opens GitHub in your browser to sign in. Nimbril keeps the sign-in in your keyring.");
    OAuthConnectionSummary plain{"c1", std::nullopt, std::nullopt, 0, std::nullopt, false};
    github.connections.push_back(plain);
    EXPECT_EQ(SignInTexts::connectButton(github), "Connect Another\u2026");
    EXPECT_EQ(SignInTexts::connectionName(github, plain), "GitHub account");
    OAuthConnectionSummary labelled = plain;
    labelled.label = "work";
    EXPECT_EQ(SignInTexts::connectionName(github, labelled), "work");
    EXPECT_EQ(SignInTexts::problemLine("no client id"), "Can\u2019t sign in: no client id");
}

TEST(SourceCategoryTitle, TheComputersOwnReadComputer) {
    struct Case {
        SourceCategory category;
        std::string_view title;
    };
    const Case cases[] = {{SourceCategory::Time, "Time"},       {SourceCategory::Media, "Media"},
                          {SourceCategory::Mac, "Computer"},    {SourceCategory::Developer, "Developer"},
                          {SourceCategory::Finance, "Finance"}, {SourceCategory::Productivity, "Productivity"},
                          {SourceCategory::Sports, "Sports"},   {SourceCategory::Other, "Other"}};
    for (const Case& c : cases) EXPECT_EQ(categoryTitle(c.category), c.title);
}

}  // namespace vesks_pane_rules_test
}  // namespace nimbril

namespace nimbril {
namespace vesks_pane_rules_test {

TEST(RelativeTimeText, NamedLongStyle) {
    struct Case {
        double ago;
        std::string text;
    };
    const Case cases[] = {
        {86400, "yesterday"}, {3 * 3600, "3 hours ago"}, {5 * 60, "5 minutes ago"}, {2 * 86400, "2 days ago"}};
    for (const Case& c : cases) EXPECT_EQ(relativeTimeText(1'000'000 - c.ago, 1'000'000, "en_US"), c.text);
}

}  // namespace vesks_pane_rules_test
}  // namespace nimbril
