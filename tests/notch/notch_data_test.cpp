#include "app/notch/notch_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/tools/tool_registry.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"

namespace nimbril {
namespace notch_data_test {

using testing::makePayload;
using Strings = std::vector<std::string>;

CatalogEntry catalogEntry(std::string id, std::string title) {
    CatalogEntry entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.icon = "star";
    entry.kind = CatalogEntry::Kind::builtin;
    entry.category = "Everyday";
    return entry;
}

ToolDescriptor tool(std::string id, ToolCategory category = ToolCategory::everyday) {
    ToolDescriptor descriptor;
    descriptor.id = id;
    descriptor.title = "Tool " + id;
    descriptor.icon = "wrench";
    descriptor.summary = "Does " + id;
    descriptor.category = category;
    return descriptor;
}

// A measure of a title, one point a byte.
struct ByteWidth {
    double operator()(std::string_view title) const { return double(title.size()); }
};

template <typename Ports>
concept PortsWithoutAMeasure = requires(VeskStore& store, LayoutStore& layouts, ToolRegistry& tools,
                                        const NotchCatalog& catalog) {
    Ports{.store = store, .layouts = layouts, .tools = tools, .catalog = catalog};
};
template <typename Ports>
concept PortsWithAnEmptyMeasure = requires(VeskStore& store, LayoutStore& layouts, ToolRegistry& tools,
                                           const NotchCatalog& catalog) {
    Ports{.store = store, .layouts = layouts, .tools = tools, .catalog = catalog, .trayTitleWidth = {}};
};
template <typename Ports>
concept PortsWithAMeasure = requires(VeskStore& store, LayoutStore& layouts, ToolRegistry& tools,
                                     const NotchCatalog& catalog) {
    Ports{.store = store, .layouts = layouts, .tools = tools, .catalog = catalog, .trayTitleWidth = ByteWidth{}};
};

// The tray's measure cannot be left out, given as {} or as anything that may hold no function:
// each of those fails to compile where it would have thrown once the tray was laid out.
TEST(NotchDataPorts, TheTraysMeasureMustBeGiven) {
    static_assert(!PortsWithoutAMeasure<NotchData::Ports>);
    static_assert(!PortsWithAnEmptyMeasure<NotchData::Ports>);
    static_assert(PortsWithAMeasure<NotchData::Ports>);
    static_assert(!std::is_constructible_v<TitleMeasure>);
    static_assert(!std::is_constructible_v<TitleMeasure, std::nullptr_t>);
    static_assert(!std::is_constructible_v<TitleMeasure, std::function<double(std::string_view)>>);
    static_assert(!std::is_constructible_v<TitleMeasure, double (*)(std::string_view)>);
    const TitleMeasure measure = ByteWidth{};
    EXPECT_EQ(measure("four"), 4.0);
    const std::function<double(std::string_view)>& plain = measure;
    EXPECT_EQ(plain("three"), 5.0);
}

class NotchDataTest : public ::testing::Test {
protected:
    void post(const std::string& id, const VeskSource& from) { store.receive(VeskUpdate{makePayload(id)}, from); }
    void setLayout(const NotchLayout& layout) { layouts.setLayout(layout); }

    ManualClock clock{testing::kWednesday10};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC", "en_GB")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{tool("json", ToolCategory::developer), tool("pdf-merge", ToolCategory::pdf), tool("units")}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
};

TEST_F(NotchDataTest, EntryTakesTheFirstCatalogEntryOfTheWholeKeyOrItsSourcePart) {
    struct Case {
        const char* name;
        std::vector<CatalogEntry> catalog;
        const char* key;
        const char* title;
    };
    const Case cases[] = {
        {"a card key finds its source's entry",
         {catalogEntry("other", "Other"), catalogEntry("dev.x", "X")},
         "dev.x/card",
         "X"},
        {"the source's entry earlier in the catalog wins",
         {catalogEntry("dev.x", "Source"), catalogEntry("dev.x/card", "Card")},
         "dev.x/card",
         "Source"},
        {"the whole key earlier in the catalog wins",
         {catalogEntry("dev.x/card", "Card"), catalogEntry("dev.x", "Source")},
         "dev.x/card",
         "Card"},
        {"a source key finds itself", {catalogEntry("builtin.battery", "Battery")}, "builtin.battery", "Battery"},
        {"a catalog entry wins over a tool of the same id",
         {catalogEntry("json", "Listed JSON")},
         "json",
         "Listed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dataWiring.catalog.entries = [&c] { return c.catalog; };
        const auto entry = data.entry(c.key);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->title, c.title);
    }
}

TEST_F(NotchDataTest, ToolsOutsideTheCatalogGiveToolEntriesNamedByTheirCategory) {
    struct Case {
        const char* id;
        const char* category;
    };
    for (const Case& c : {Case{"json", "Developer"}, Case{"pdf-merge", "PDF"}, Case{"units", "Everyday"}}) {
        SCOPED_TRACE(c.id);
        const auto entry = data.entry(c.id);
        ASSERT_TRUE(entry);
        CatalogEntry expected;
        expected.id = c.id;
        expected.title = std::string("Tool ") + c.id;
        expected.icon = "wrench";
        expected.summary = std::string("Does ") + c.id;
        expected.kind = CatalogEntry::Kind::tool;
        expected.category = c.category;
        EXPECT_EQ(*entry, expected);
    }
}

TEST_F(NotchDataTest, AnHttpCardWithoutEntryOrDescriptionIsDescribedByItsSource) {
    post("webhook/deploy", VeskSource{"webhook", "curl", std::nullopt, std::nullopt});
    post("dev.y/build", VeskSource{"dev.y", "Builds", "hammer", std::nullopt});

    const auto http = data.entry("webhook/deploy");
    ASSERT_TRUE(http);
    CatalogEntry expected;
    expected.id = "webhook";
    expected.title = "curl";
    expected.icon = "circle";
    expected.kind = CatalogEntry::Kind::extension;
    expected.category = "Other";
    EXPECT_EQ(*http, expected);

    const auto withIcon = data.entry("dev.y/other-card");
    ASSERT_TRUE(withIcon) << "any live card of the key's source describes it";
    EXPECT_EQ(withIcon->icon, "hammer");
    EXPECT_EQ(withIcon->title, "Builds");
}

TEST_F(NotchDataTest, TheDescriberIsAskedWithTheWholeKeyBeforeLiveCards) {
    post("dev.y/build", VeskSource{"dev.y", "From the card", std::nullopt, std::nullopt});
    Strings asked;
    dataWiring.catalog.describedSource = [&asked](const std::string& key) -> std::optional<VeskSource> {
        asked.push_back(key);
        return VeskSource{"dev.y", "Described", "bolt", std::nullopt};
    };
    const auto entry = data.entry("dev.y/build");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title, "Described");
    EXPECT_EQ(entry->icon, "bolt");
    EXPECT_EQ(asked, Strings{"dev.y/build"});
}

TEST_F(NotchDataTest, AKeyNothingKnowsHasNoEntry) {
    post("dev.y/build", VeskSource{"dev.y", "Builds", std::nullopt, std::nullopt});
    dataWiring.catalog.entries = [] { return std::vector<CatalogEntry>{catalogEntry("dev.x", "X")}; };
    for (const char* key : {"dev.z/build", "nothing", "", "dev.xx"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(data.entry(key), std::nullopt);
    }
}

TEST_F(NotchDataTest, TrayToolsFollowTheLayoutAndSkipIdsThatNameNoTool) {
    NotchLayout layout;
    layout.tools = {"units", "dev.gone/lint", "json"};
    setLayout(layout);
    Strings ids;
    for (const ToolDescriptor& tool : data.trayTools()) ids.push_back(tool.id);
    EXPECT_EQ(ids, (Strings{"units", "json"}));

    tools.setExtensionTools({tool("dev.gone/lint")});
    ids.clear();
    for (const ToolDescriptor& tool : data.trayTools()) ids.push_back(tool.id);
    EXPECT_EQ(ids, (Strings{"units", "dev.gone/lint", "json"})) << "the registry is read on every call";
}

TEST_F(NotchDataTest, ArrangementShowsAtMostThreeChipsPerEarAndFollowsEveryChange) {
    NotchLayout layout;
    for (const char* source : {"s1", "s2", "s3", "s4", "s5"}) {
        layout.left.push_back(EarItem{source});
        post(std::string(source) + "/card", VeskSource{source, source, std::nullopt, std::nullopt});
    }
    setLayout(layout);
    const Arrangement first = data.arrangement();
    EXPECT_EQ(first.left.size(), 3u);
    EXPECT_EQ(first.left.size() + first.leftOverflow.size(), 5u);
    EXPECT_TRUE(first.unplaced.empty());

    post("loose/card", VeskSource{"loose", "Loose", std::nullopt, std::nullopt});
    const Arrangement second = data.arrangement();
    ASSERT_EQ(second.unplaced.size(), 1u) << "a new card shows without anything being refreshed";
    EXPECT_EQ(second.unplaced.front()->id(), "loose/card");

    layout.right.push_back(EarItem{"loose"});
    setLayout(layout);
    const Arrangement third = data.arrangement();
    ASSERT_EQ(third.right.size(), 1u) << "a layout change shows on the next read";
    EXPECT_EQ(third.right.front().id(), "loose");
}

TEST_F(NotchDataTest, ArrangementAsksForSetUpOnceAndDescribesPlaceholders) {
    NotchLayout layout;
    layout.left.push_back(EarItem{"builtin.weather"});
    setLayout(layout);
    int asked = 0;
    dataWiring.catalog.needsSetup = [&asked] {
        ++asked;
        return std::unordered_set<std::string>{"builtin.weather"};
    };
    dataWiring.catalog.describedSource = [](const std::string& key) -> std::optional<VeskSource> {
        return VeskSource{key, "Weather", "cloud", std::nullopt};
    };
    const Arrangement arrangement = data.arrangement();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(arrangement.left.size(), 1u);
    EXPECT_TRUE(arrangement.left.front().needsSetup);
    EXPECT_EQ(arrangement.left.front().vesk->payload.title, "Weather");
}

TEST_F(NotchDataTest, ReadsBetweenChangesShareOneArrangementAndEveryChangeShowsOnTheNextRead) {
    NotchLayout layout;
    layout.left.push_back(EarItem{"builtin.weather"});
    setLayout(layout);
    std::unordered_set<std::string> toSetUp{"builtin.weather"};
    std::string title = "Weather";
    dataWiring.catalog.needsSetup = [&toSetUp] { return toSetUp; };
    dataWiring.catalog.describedSource = [&title](const std::string& key) -> std::optional<VeskSource> {
        return VeskSource{key, title, "cloud", std::nullopt};
    };
    const Arrangement first = data.arrangement();
    ASSERT_EQ(first.left.size(), 1u);
    EXPECT_EQ(data.arrangement().left.front().vesk, first.left.front().vesk) << "computed once for both reads";

    title = "Forecast";
    ASSERT_EQ(data.arrangement().left.size(), 1u);
    EXPECT_EQ(data.arrangement().left.front().vesk->payload.title, "Forecast") << "a source described anew";

    toSetUp.clear();
    EXPECT_TRUE(data.arrangement().left.empty()) << "a source set up";

    post("builtin.weather/today", VeskSource{"builtin.weather", "Weather", std::nullopt, std::nullopt});
    ASSERT_EQ(data.arrangement().left.size(), 1u) << "a new card";
    EXPECT_EQ(data.arrangement().left.front().vesk->id(), "builtin.weather/today");

    layout.left.front().rule = EarRule::Alerts;
    setLayout(layout);
    EXPECT_TRUE(data.arrangement().left.empty()) << "a changed rule: a running card raises no alert";
}

TEST_F(NotchDataTest, CallbacksStartUnconnectedUntilTheApplicationConnectsThem) {
    const NotchCatalog catalog;
    const NotchDirectory directory;
    EXPECT_FALSE(catalog.needsSetup.isConnected());
    EXPECT_FALSE(catalog.describedSource.isConnected());
    EXPECT_FALSE(catalog.entries.isConnected());
    EXPECT_FALSE(catalog.absentSources.isConnected());
    EXPECT_FALSE(catalog.sourceOptions.isConnected());
    EXPECT_FALSE(directory.listings.isConnected());
    EXPECT_FALSE(directory.onRefreshDirectory.isConnected());
    EXPECT_FALSE(directory.onOpenInDirectory.isConnected());
    NotchData fresh{{.store = store,
                     .layouts = layouts,
                     .tools = tools,
                     .catalog = catalog,
                     .trayTitleWidth = [](std::string_view) { return 0.0; }}};
    EXPECT_EQ(&fresh.store(), &store);
    EXPECT_EQ(&fresh.layouts(), &layouts);
    EXPECT_EQ(&fresh.tools(), &tools);
}

TEST_F(NotchDataTest, ReadingTheArrangementBeforeItsLookupsAreConnectedStopsWithTheirName) {
#ifdef NDEBUG
    GTEST_SKIP() << "only debug builds stop on an unconnected callback";
#else
    NotchCatalog catalog;
    NotchData fresh{{.store = store,
                     .layouts = layouts,
                     .tools = tools,
                     .catalog = catalog,
                     .trayTitleWidth = [](std::string_view) { return 0.0; }}};
    EXPECT_DEATH(fresh.arrangement(), "NotchCatalog::needsSetup was called before it was connected");
    catalog.needsSetup = [] { return std::unordered_set<std::string>{"builtin.weather"}; };
    NotchLayout layout;
    layout.left.push_back(EarItem{"builtin.weather"});
    setLayout(layout);
    EXPECT_DEATH(fresh.arrangement(), "NotchCatalog::describedSource was called before it was connected");
#endif
}

PreferenceDefinition option(std::string name, std::optional<Strings> vesks) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.vesks = std::move(vesks);
    return definition;
}

TEST(SourceOptions, DefinitionsApplyToCardsByTheirKeyPart) {
    SourceOptions options;
    options.definitions = {
        option("everywhere", std::nullopt), option("repos", Strings{"repo"}), option("prs", Strings{"pr-", "issue"}),
        option("nowhere", Strings{}),       option("nested", Strings{"b/c"}), option("slashed", Strings{"/b"}),
    };
    struct Case {
        const char* id;
        Strings offered;
    };
    const Case cases[] = {
        {"dev.x/repo-nimbril", {"everywhere", "repos"}},
        {"dev.x/pr-12", {"everywhere", "prs"}},
        {"dev.x/release", {"everywhere"}},
        {"repo", {"everywhere", "repos"}},    // no "/": the whole key is compared
        {"a/b/c", {"everywhere", "nested"}},  // everything after the first "/"
        {"a//b", {"everywhere", "slashed"}},
        {"/dev.x/repo", {"everywhere", "repos"}},  // empty pieces are dropped: the key part is "repo"
        {"repo/", {"everywhere", "repos"}},        // one piece left: it is the key part too
        {"", {"everywhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Strings names;
        for (const PreferenceDefinition& definition : options.definitionsOnVesk(c.id)) names.push_back(definition.name);
        EXPECT_EQ(names, c.offered);
    }
}

}  // namespace notch_data_test
}  // namespace nimbril
