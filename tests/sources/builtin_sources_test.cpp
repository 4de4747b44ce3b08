#include <gtest/gtest.h>

#include <set>

#include "app/sources/builtin_sources.h"
#include "app/sources/builtin_descriptors.h"

namespace nimbril {
namespace builtin_sources_test {

const SourceDescriptor& descriptorOf(const std::vector<SourceType>& all, std::string_view id) {
    for (const auto& type : all)
        if (type.descriptor.id == id) return type.descriptor;
    throw std::runtime_error("no source " + std::string(id));
}

TEST(BuiltinSourcesTest, EighteenSourcesInTheirFixedOrderWithTheirCatalogEntries) {
    struct Row {
        const char* id;
        const char* title;
        const char* icon;
        SourceCategory category;
        std::optional<LayoutSide> ear;
        EarRule rule;
        PanelSize size;
        std::optional<IconTint> tint;
        std::size_t options;
    };
    using C = SourceCategory;
    using R = EarRule;
    using S = PanelSize;
    constexpr auto L = LayoutSide::Left;
    constexpr auto Rt = LayoutSide::Right;
    const std::optional<LayoutSide> none;
    const Row rows[] = {
        {"builtin.custom", "Custom", "curlybraces.square", C::Other, none, R::Always, S::Tile, {}, 0},
        {"builtin.timer", "Timer", "timer", C::Time, Rt, R::WhenActive, S::Tile, IconTint::Orange, 4},
        {"builtin.clock", "World Clock", "globe", C::Time, none, R::Always, S::Tile, {}, 1},
        {"builtin.shortcuts", "Shortcuts", "square.2.layers.3d.fill", C::Productivity, none, R::WhenActive, S::Row,
         IconTint::Blue, 2},
        {"builtin.nowplaying", "Now Playing", "music.note", C::Media, L, R::WhenActive, S::Row, {}, 0},
        {"builtin.calendar", "Calendar", "calendar", C::Productivity, Rt, R::WhenActive, S::Card, IconTint::Red, 3},
        {"builtin.weather", "Weather", "cloud.sun.fill", C::Other, none, R::Always, S::Tile, {}, 2},
        {"builtin.battery", "Battery", "battery.75percent", C::Mac, Rt, R::Alerts, S::Tile, {}, 1},
        {"builtin.keepawake", "Keep Awake", "cup.and.heat.waves.fill", C::Mac, Rt, R::WhenActive, S::Tile, {}, 2},
        {"builtin.sound", "Sound", "speaker.wave.2.fill", C::Mac, Rt, R::WhenActive, S::Tile, {}, 0},
        {"builtin.shelf", "Shelf", "tray.full.fill", C::Mac, L, R::WhenActive, S::Row, {}, 2},
        {"builtin.clipboardhistory",
         "Clipboard History",
         "list.clipboard",
         C::Productivity,
         none,
         R::WhenActive,
         S::Row,
         {},
         2},
        {"builtin.checklist", "Checklist", "checklist", C::Productivity, none, R::WhenActive, S::Card, {}, 3},
        {"builtin.notes", "Notes", "note.text", C::Productivity, none, R::WhenActive, S::Card, {}, 0},
        {"builtin.system", "System", "cpu", C::Mac, none, R::Alerts, S::Tile, {}, 2},
        {"builtin.usage", "AI Usage", "gauge.with.dots.needle.67percent", C::Developer, Rt, R::Always, S::Tile,
         IconTint::Orange, 9},
        {"builtin.sales", "All Sales", "dollarsign.circle", C::Finance, Rt, R::WhenActive, S::Tile, IconTint::Green, 1},
        {"builtin.pip", "Pip", "face.smiling", C::Other, L, R::Always, S::Row, {}, 7},
    };

    const auto all = BuiltinSources::all();
    ASSERT_EQ(all.size(), std::size(rows));
    std::set<std::string> ids;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SourceDescriptor& d = all[i].descriptor;
        const Row& row = rows[i];
        SCOPED_TRACE(row.id);
        ids.insert(d.id);
        EXPECT_EQ(d.id, row.id);
        EXPECT_EQ(d.title, row.title);
        EXPECT_EQ(d.icon, row.icon);
        EXPECT_EQ(d.category, row.category);
        EXPECT_EQ(d.defaultPlacement, (DefaultPlacement{row.ear, row.rule, row.size}));
        EXPECT_EQ(d.color, row.tint);
        EXPECT_EQ(d.preferences.size(), row.options);
        EXPECT_FALSE(d.summary.empty());
        EXPECT_EQ(d.permission.has_value(), d.id == "builtin.calendar");
        EXPECT_EQ(d.access.has_value(), d.id == "builtin.calendar" || d.id == "builtin.usage");
        EXPECT_TRUE(all[i].make);
        std::set<std::string> names;
        for (const auto& option : d.preferences) EXPECT_TRUE(names.insert(option.name).second) << option.name;
    }
    EXPECT_EQ(ids.size(), 18u);
}

TEST(BuiltinSourcesTest, DescriptorsAreBuiltOnce) {
    EXPECT_EQ(&BuiltinDescriptors::usage(), &BuiltinDescriptors::usage());
    EXPECT_EQ(BuiltinSources::all()[15].descriptor, BuiltinDescriptors::usage());
}

TEST(BuiltinSourcesTest, OptionDefaultsAreTypedAsTheirKinds) {
    const auto all = BuiltinSources::all();
    struct Case {
        const char* source;
        const char* option;
        std::optional<PreferenceValue> fallback;
        PreferenceDefinition::Kind kind;
    };
    using K = PreferenceDefinition::Kind;
    const Case cases[] = {
        {"builtin.calendar", "lead", PreferenceValue(std::string("15")), K::dropdown},
        {"builtin.calendar", "month", PreferenceValue(true), K::checkbox},
        {"builtin.timer", "focusMinutes", PreferenceValue(25.0), K::number},
        {"builtin.timer", "sessionsPerCycle", PreferenceValue(4.0), K::number},
        {"builtin.checklist", "remindersList", std::nullopt, K::textfield},
        {"builtin.clock", "places", PreferenceValue(std::string()), K::textfield},
        {"builtin.weather", "city", std::nullopt, K::textfield},
        {"builtin.usage", "anthropicAdminKey", std::nullopt, K::password},
        {"builtin.usage", "openaiBudget", std::nullopt, K::number},
        {"builtin.keepawake", "battery", PreferenceValue(std::string("10")), K::dropdown},
        {"builtin.shelf", "letGo", PreferenceValue(false), K::checkbox},
        {"builtin.pip", "hat", PreferenceValue(std::string("nothing")), K::dropdown},
    };
    for (const auto& c : cases) {
        const PreferenceDefinition* option = descriptorOf(all, c.source).preference(c.option);
        ASSERT_NE(option, nullptr) << c.source << " " << c.option;
        EXPECT_EQ(option->defaultValue, c.fallback) << c.option;
        EXPECT_EQ(option->type, c.kind) << c.option;
        EXPECT_FALSE(option->isRequired());
    }
}

TEST(BuiltinSourcesTest, ChoicesKeepTheirOrderValuesAndTitles) {
    const auto all = BuiltinSources::all();
    const auto& lead = *descriptorOf(all, "builtin.calendar").preference("lead");
    ASSERT_TRUE(lead.data);
    EXPECT_EQ(*lead.data,
              (std::vector<PreferenceDefinition::Choice>{
                  {"5 min before", "5"}, {"10 min before", "10"}, {"15 min before", "15"}, {"30 min before", "30"}}));
    const auto& currency = *descriptorOf(all, "builtin.sales").preference("currency");
    ASSERT_EQ(currency.data->size(), 10u);
    EXPECT_EQ(currency.data->front(), (PreferenceDefinition::Choice{"The stores’ currency", "auto"}));
    EXPECT_EQ(currency.data->back(), (PreferenceDefinition::Choice{"CHF", "CHF"}));
    const auto& eyes = *descriptorOf(all, "builtin.pip").preference("eyes");
    EXPECT_EQ(eyes.data->at(3), (PreferenceDefinition::Choice{"Heart Shades", "hearts"}));
    EXPECT_EQ(eyes.data->at(4), (PreferenceDefinition::Choice{"3D", "threeD"}));
}

TEST(BuiltinSourcesTest, AdminKeysCarryAPlaceholderAndALinkAndAreTheWaysTheyName) {
    const auto& usage = BuiltinDescriptors::usage();
    for (const char* name : {"anthropicAdminKey", "openaiAdminKey"}) {
        const auto* option = usage.preference(name);
        ASSERT_TRUE(option && option->placeholder && option->link);
        EXPECT_EQ(option->placeholder->substr(option->placeholder->size() - 3), "…");
        EXPECT_EQ(option->link->title, "Create an Admin key");
        EXPECT_EQ(option->link->url.rfind("https://", 0), 0u);
        const ServiceAccess::Way* way = usage.access->way(std::string(name));
        ASSERT_TRUE(way);
        EXPECT_EQ(way->uses, name);
        EXPECT_EQ(way->owner, "account");
    }
    ASSERT_EQ(usage.access->ways.size(), 4u);
    EXPECT_EQ(usage.access->ways[0].title, "Claude Code and Codex");
    EXPECT_FALSE(usage.access->changes || usage.access->service);

    const auto& calendar = BuiltinDescriptors::calendar();
    ASSERT_EQ(calendar.access->ways.size(), 1u);
    EXPECT_EQ(calendar.access->ways[0].owner, "you");
    EXPECT_EQ(calendar.permission, "Calendar");
}

}  // namespace builtin_sources_test
}  // namespace nimbril
