#include <gtest/gtest.h>

#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/scenario_builders.h"
#include "app/model/stat_content.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace sales_total_scenarios_test {

using testing::PinnedLocale;

constexpr double kNow = 1791000000;

// The zone and locale pinned, and a check that the locale took.
class SalesTotalScenes : public ::testing::Test {
protected:
    SalesTotalScenes() : m_pinned("en_US", "America/New_York") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/New_York");
    }

private:
    PinnedLocale m_pinned;
};

const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
    for (const Scenario& scene : scenes)
        if (scene.name == name) return scene;
    throw std::runtime_error("no scenario " + name);
}

const Vesk& total(const Scenario& scene) {
    for (const Vesk& card : scene.vesks)
        if (card.payload.id == "builtin.sales/total") return card;
    throw std::runtime_error("no total in " + scene.name);
}

TEST_F(SalesTotalScenes, TenScenesInOrder) {
    const std::vector<std::string> expected = {"Y1x-sales-total-tile",      "Y2x-sales-total-row",
                                               "Y3x-sales-total-open",      "Y4x-sales-total-none",
                                               "Y5x-sales-total-many-tile", "Y5x-sales-total-many-row",
                                               "Y5x-sales-total-many-open", "Y5x-sales-total-no-rates",
                                               "Y5x-sales-total-huge-tile", "Y6x-stores-rows"};
    std::vector<std::string> names;
    const std::vector<Scenario> scenes = ScenarioBuilders::salesTotal(kNow);
    for (const Scenario& scene : scenes) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::expanded);
        EXPECT_EQ(scene.configureModel != nullptr, scene.name.ends_with("-open")) << scene.name;
    }
    EXPECT_EQ(names, expected);
    const std::vector<Scenario> again = ScenarioBuilders::salesTotal(kNow);
    for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(scenes[i].vesks, again[i].vesks) << scenes[i].name;
}

TEST_F(SalesTotalScenes, EachCaseOfTheTotal) {
    const std::vector<Scenario> scenes = ScenarioBuilders::salesTotal(kNow);
    struct Case {
        std::string scene;
        std::vector<std::string> facts;
        std::optional<std::string> subtitle;
        bool reference;
    };
    const Case cases[] = {
        {"Y2x-sales-total-row", {"Stripe", "Paddle", "Polar"}, "3 stores · ECB rates of Oct 2, 2026", true},
        {"Y4x-sales-total-none", {}, "Connect a store to see today’s revenue here", false},
        {"Y5x-sales-total-many-row",
         {"Lemon Squeezy", "Stripe", "Paddle"},
         "7 stores · ECB rates of Oct 2, 2026",
         false},
        {"Y5x-sales-total-no-rates",
         {"Stripe", "Paddle", "Gumroad", "Shopify"},
         "4 stores · 3 in other currencies left out",
         true},
        {"Y5x-sales-total-huge-tile", {"Stripe"}, "1 store", true},
    };
    for (const Case& c : cases) {
        const VeskPayload& card = total(named(scenes, c.scene)).payload;
        std::vector<std::string> labels;
        for (const Fact& fact : card.facts) labels.push_back(fact.label);
        // The first facts name the biggest stores; from five stores on the last adds up the rest.
        labels.resize(std::min(labels.size(), c.facts.size()));
        EXPECT_EQ(labels, c.facts) << c.scene;
        EXPECT_EQ(card.subtitle, c.subtitle) << c.scene;
        const auto* stat = card.content.as<StatContent>();
        ASSERT_TRUE(stat) << c.scene;
        if (c.scene != "Y4x-sales-total-none") {
            EXPECT_EQ(stat->reference.has_value(), c.reference) << c.scene;
        }
    }
    const VeskPayload& many = total(named(scenes, "Y5x-sales-total-many-row")).payload;
    EXPECT_EQ(many.facts.size(), 4u);
    const VeskPayload& noRates = total(named(scenes, "Y5x-sales-total-no-rates")).payload;
    EXPECT_EQ(noRates.facts.back().value, TypedValue::currency(-49.5, "USD"));
    const VeskPayload& huge = total(named(scenes, "Y5x-sales-total-huge-tile")).payload;
    EXPECT_EQ(huge.content.as<StatContent>()->value, TypedValue::currency(12345678.91, "USD"));
}

}  // namespace sales_total_scenarios_test
}  // namespace nimbril
