#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sources/builtin_descriptors.h"
#include "app/sources/default_placement_json.h"
#include "app/sources/source_category.h"
#include "tests/sources/source_test_support.h"

namespace nimbril {
namespace source_contract_test {

using testing::JournalSource;
using testing::SourceJournal;

TEST(SourceCategoryTest, EveryCaseReadsBackAndOnlyItsExactText) {
    const char* texts[] = {"time", "media", "mac", "developer", "finance", "productivity", "sports", "other"};
    ASSERT_EQ(std::size(texts), allSourceCategories.size());
    for (std::size_t i = 0; i < allSourceCategories.size(); ++i) {
        EXPECT_EQ(name(allSourceCategories[i]), texts[i]);
        EXPECT_EQ(sourceCategoryNamed(texts[i]), allSourceCategories[i]);
    }
    EXPECT_EQ(sourceCategoryNamed("Time"), std::nullopt);
    EXPECT_EQ(sourceCategoryNamed(""), std::nullopt);
}

TEST(DefaultPlacementJsonTest, EarIsWrittenOnlyWhenPresent) {
    EXPECT_EQ(toJson(DefaultPlacement{std::nullopt, EarRule::Alerts, PanelSize::Tile}),
              nlohmann::json({{"rule", "alerts"}, {"size", "tile"}}));
    EXPECT_EQ(toJson(DefaultPlacement{LayoutSide::Right, EarRule::WhenActive, PanelSize::Card}),
              nlohmann::json({{"ear", "right"}, {"rule", "whenActive"}, {"size", "card"}}));
}

TEST(DefaultPlacementJsonTest, ReadsWhatItWritesAndRefusesMissingOrUnknownCases) {
    struct Case {
        const char* json;
        std::optional<DefaultPlacement> expected;
    };
    const Case cases[] = {
        {R"({"rule": "alerts", "size": "tile"})", DefaultPlacement{std::nullopt, EarRule::Alerts, PanelSize::Tile}},
        {R"({"ear": "left", "rule": "always", "size": "row", "other": 3})",
         DefaultPlacement{LayoutSide::Left, EarRule::Always, PanelSize::Row}},
        {R"({"ear": null, "rule": "always", "size": "card"})",
         DefaultPlacement{std::nullopt, EarRule::Always, PanelSize::Card}},
        {R"({"rule": "alerts"})", std::nullopt},
        {R"({"size": "tile"})", std::nullopt},
        {R"({"ear": "top", "rule": "alerts", "size": "tile"})", std::nullopt},
        {R"({"rule": "Alerts", "size": "tile"})", std::nullopt},
        {R"({"rule": 1, "size": "tile"})", std::nullopt},
        {R"(["alerts", "tile"])", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = defaultPlacementFromJson(nlohmann::json::parse(c.json));
        ASSERT_EQ(read.ok(), c.expected.has_value()) << c.json << ": " << (read.ok() ? "" : read.error());
        if (read.ok()) {
            EXPECT_EQ(*read, *c.expected) << c.json;
            const auto again = defaultPlacementFromJson(toJson(*read));
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(*again, *read);
        } else {
            EXPECT_FALSE(read.error().empty()) << c.json;
        }
    }
}

TEST(SourceDescriptorTest, DescriptorsDifferingInOneOptionDefaultAreNotEqual) {
    SourceDescriptor changed = BuiltinDescriptors::timer();
    EXPECT_EQ(changed, BuiltinDescriptors::timer());
    changed.preferences[2].defaultValue = 16.0;
    EXPECT_NE(changed, BuiltinDescriptors::timer());
}

// The contract's defaults, seen through a source that overrides only some operations.
class NativeSourceDefaultsTest : public ::testing::Test {
protected:
    std::unique_ptr<JournalSource> make(JournalSource::Options options) {
        SourceContext::Setup setup;
        setup.source = VeskSource{"builtin.test", "Test", std::nullopt, std::nullopt};
        return std::make_unique<JournalSource>(std::make_shared<SourceContext>(std::move(setup)), journal, options);
    }

    std::shared_ptr<SourceJournal> journal = std::make_shared<SourceJournal>();
};

TEST_F(NativeSourceDefaultsTest, PressesReachPerformWithoutTheItemUnlessTheItemFormIsOverridden) {
    make({.overridesPerform = true})->performOnItem("go", "builtin.test/main", "item-1", "typed");
    make({.overridesPerform = false})->performOnItem("go", "builtin.test/main", "item-1", std::nullopt);
    make({.overridesPerform = true, .overridesItemPerform = true})
        ->performOnItem("tick", "builtin.test/list", "item-2", std::nullopt);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"builtin.test: perform go on builtin.test/main with typed",
                                                        "builtin.test: item tick on builtin.test/list item item-2"}));
}

TEST_F(NativeSourceDefaultsTest, OptionChangesReachPreferencesChangedUnlessIgnored) {
    make({.overridesPreferencesChanged = true})->preferenceChanged("lead");
    make({.overridesPreferencesChanged = false})->preferenceChanged("lead");
    make({.overridesDemand = false})->demandChanged(SourceDemand::Focused);
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"builtin.test: options changed"}));
}

}  // namespace source_contract_test
}  // namespace nimbril
