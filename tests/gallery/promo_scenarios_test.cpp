#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/promo_scenarios.h"
#include "app/model/files_content.h"
#include "app/model/session_content.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace promo_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

// 10:00:00 exactly in UTC, a quarter hour of Unix time.
const double kNow = wallClock("UTC", 2026, 12, 18, 10, 0);

const char* const kCalendar = "builtin.calendar";

class PromoScenes : public ::testing::Test {
protected:
    PromoScenes() : m_pinned("en_US", "UTC") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "UTC");
    }
    // Three weeks old captures: the revenue after a sale, the visitors and the sale, each in a
    // state the founder's panel does not keep.
    PromoPack::Place packed() {
        const std::string old = PromoPack::formatDate(kNow - 21 * 86400);
        const auto entry = [&](const char* id, const char* state, const char* title) {
            return std::string(R"({"v":1,"id":")") + id + R"(","state":")" + state + R"(","title":")" + title +
                   R"(","emittedAt":")" + old + R"(","layout":"countdown","data":{"target":")" + old + R"("}})";
        };
        std::ofstream(folder.path() / "pack.json")
            << "{\"stripe.revenue.after\":" << entry("dev.nimbril.stripe/revenue", "running", "Revenue after")
            << ",\"posthog.visitors\":" << entry("dev.nimbril.posthog/visitors", "attention", "Visitors")
            << ",\"stripe.sale\":" << entry("dev.nimbril.stripe/sales", "success", "Sale") << "}";
        return {folder.path(), {}};
    }
    static const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
        for (const Scenario& scene : scenes)
            if (scene.name == name) return scene;
        throw std::runtime_error("no scene " + name);
    }
    static std::vector<std::string> titles(const Scenario& scene) {
        std::vector<std::string> made;
        for (const Vesk& card : scene.vesks) made.push_back(card.payload.title);
        return made;
    }

    testing::TempFolder folder;

private:
    PinnedLocale m_pinned;
};

TEST_F(PromoScenes, ElevenScenesWithOrWithoutAPack) {
    struct Row {
        std::string name;
        Scenario::Kind kind;
    };
    using K = Scenario::Kind;
    const Row rows[] = {
        {"V10-developer", K::compact},      {"V11-developer-open", K::expanded}, {"V12-developer-asks", K::peek},
        {"V20-designer", K::compact},       {"V21-designer-open", K::expanded},  {"V30-founder", K::compact},
        {"V31-founder-open", K::expanded},  {"V32-founder-shipped", K::peek},    {"V40-everyday", K::compact},
        {"V41-everyday-open", K::expanded}, {"V50-markets", K::compact}};
    for (const PromoPack::Place& place : {PromoPack::Place{}, packed()}) {
        const std::vector<Scenario> scenes = PromoScenarios::build(kNow, place, nullptr);
        ASSERT_EQ(scenes.size(), std::size(rows));
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            EXPECT_EQ(scenes[i].name, rows[i].name);
            EXPECT_EQ(scenes[i].kind, rows[i].kind) << rows[i].name;
            EXPECT_TRUE(scenes[i].layout) << rows[i].name;
            EXPECT_FALSE(scenes[i].configureModel || scenes[i].configureCatalog || scenes[i].configureData ||
                         scenes[i].desktop)
                << rows[i].name;
            EXPECT_FALSE(scenes[i].configureTool) << rows[i].name;
        }
        const std::vector<Scenario> again = PromoScenarios::build(kNow, place, nullptr);
        for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(again[i].vesks, scenes[i].vesks) << rows[i].name;
    }
}

TEST_F(PromoScenes, TheFoundersCardsFollowThePack) {
    struct Case {
        bool pack;
        std::vector<std::string> titles;
    };
    const Case cases[] = {{false, {"Revenue today", "Investor call", "nimbril.app"}},
                          {true, {"Revenue after", "Investor call", "nimbril.app", "Visitors", "Sale"}}};
    for (const Case& c : cases) {
        const std::vector<Scenario> scenes =
            PromoScenarios::build(kNow, c.pack ? packed() : PromoPack::Place{}, nullptr);
        const Scenario& founder = named(scenes, "V31-founder-open");
        EXPECT_EQ(titles(founder), c.titles) << c.pack;
        EXPECT_EQ(titles(named(scenes, "V30-founder")), c.titles) << c.pack;
        if (!c.pack) continue;
        // The revenue keeps its captured state; the extras are calm whatever the pack says.
        EXPECT_EQ(founder.vesks[0].payload.state, VeskState::Running);
        EXPECT_EQ(founder.vesks[0].payload.emittedAt, kNow);
        EXPECT_EQ(founder.vesks[3].payload.state, VeskState::Idle);
        EXPECT_EQ(founder.vesks[4].payload.state, VeskState::Idle);
    }
}

// Meetings start on the next quarter hour of Unix time and last half an hour.
TEST_F(PromoScenes, MeetingsStartOnTheNextQuarterHour) {
    const std::vector<Scenario> scenes = PromoScenarios::build(kNow, {}, nullptr);
    struct Case {
        std::string scene;
        std::string title;
        double start;
    };
    const Case cases[] = {{"V21-designer-open", "Design review", kNow + 900},
                          {"V31-founder-open", "Investor call", kNow + 1800},
                          {"V41-everyday-open", "Dentist", kNow + 9000}};
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.scene);
        const auto meeting = std::find_if(scene.vesks.begin(), scene.vesks.end(), [&](const Vesk& card) {
            return card.source.id == kCalendar && card.payload.title == c.title;
        });
        ASSERT_NE(meeting, scene.vesks.end()) << c.title;
        const auto* countdown = meeting->payload.content.as<CountdownContent>();
        ASSERT_TRUE(countdown) << c.title;
        EXPECT_EQ(countdown->target, c.start) << c.title;
    }
    EXPECT_EQ(PromoScenarios::nextQuarterHour(kNow + 1), kNow + 900);
    EXPECT_EQ(PromoScenarios::nextQuarterHour(kNow), kNow);
}

TEST_F(PromoScenes, OnlyTheAskingAgentAndTheFinishedDeployAreLoud) {
    const std::vector<Scenario> scenes = PromoScenarios::build(kNow, packed(), nullptr);
    std::set<std::string> loud;
    for (const Scenario& scene : scenes)
        for (const Vesk& card : scene.vesks)
            if (card.loudUntil) {
                EXPECT_EQ(*card.loudUntil, kNow + 4) << card.payload.id;
                loud.insert(card.payload.id);
            }
    EXPECT_EQ(loud, (std::set<std::string>{"dev.nimbril.claude-code/api-refactor", "dev.nimbril.vercel/deploy-web"}));
    EXPECT_EQ(named(scenes, "V12-developer-asks").vesks.front().payload.id, "dev.nimbril.claude-code/api-refactor");
    EXPECT_EQ(named(scenes, "V32-founder-shipped").vesks.front().payload.state, VeskState::Success);
}

// The shelf names its three copies in the scene's own folder; building the list copies nothing,
// only the open designer scene's data step does, just before it is drawn.
TEST_F(PromoScenes, TheShelfListsThreeCopiesMadeOnlyForItsScene) {
    const auto samples = std::make_shared<GallerySamples>(folder.path().string(), GalleryLibraries::imageCodec());
    const std::vector<Scenario> scenes = PromoScenarios::build(kNow, {}, samples);
    for (const Scenario& scene : scenes)
        EXPECT_EQ(static_cast<bool>(scene.configureData), scene.name == "V21-designer-open") << scene.name;
    const Scenario& designer = named(scenes, "V21-designer-open");
    ASSERT_GE(designer.vesks.size(), 3u);
    const auto* files = designer.vesks[2].payload.content.as<FilesContent>();
    ASSERT_TRUE(files);
    ASSERT_EQ(files->files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::filesystem::path file(files->files[i]);
        EXPECT_EQ(file.parent_path().filename(), "V-shelf") << file;
        EXPECT_EQ(file.filename(), GallerySamples::photoSet()[i]);
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
}

}  // namespace promo_scenarios_test
}  // namespace nimbril
