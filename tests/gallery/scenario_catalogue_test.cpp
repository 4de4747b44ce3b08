#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include <unistd.h>

#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/scenario_catalogue.h"
#include "app/model/score_content.h"
#include "tests/gallery/gallery_originals.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace scenario_catalogue_test {

constexpr double kNow = 1781000000;

const std::vector<std::string> kOwnNames = {"00-hidden",
                                            "10-compact-session",
                                            "10-compact-stat",
                                            "10-compact-progress",
                                            "10-compact-list",
                                            "10-compact-score",
                                            "10-compact-countdown",
                                            "11-compact-attention",
                                            "12-compact-two",
                                            "12-compact-two-attention",
                                            "13-compact-stat-down",
                                            "20-peek-attention",
                                            "20-peek-success",
                                            "20-peek-failure",
                                            "20-peek-stalled",
                                            "21-peek-deploy-success",
                                            "22-peek-score-final",
                                            "23-peek-countdown-soon",
                                            "24-peek-stat-alert",
                                            "30-hero-session",
                                            "30-hero-stat",
                                            "30-hero-progress",
                                            "30-hero-list",
                                            "30-hero-score",
                                            "30-hero-countdown",
                                            "31-hero-stat-latency",
                                            "32-hero-stat-stale",
                                            "33-hero-progress-indeterminate",
                                            "34-hero-session-attention",
                                            "35-list-option-details",
                                            "36-hero-stat-actions",
                                            "37-hero-stat-actions-command",
                                            "62-row-action-just-fired",
                                            "40-list-mixed",
                                            "41-list-agents",
                                            "42-list-states",
                                            "42-list-states-dense",
                                            "43-expanded-empty",
                                            "44-list-overflow",
                                            "44-list-buried-failure",
                                            "45-row-hover",
                                            "46-row-selected",
                                            "47-row-selected-and-hovered",
                                            "63-row-action-press-again",
                                            "50-external-compact",
                                            "50-external-compact-two",
                                            "51-external-expanded",
                                            "52-external-peek",
                                            "53-external-hidden"};

const Scenario& named(const std::vector<Scenario>& list, const std::string& name) {
    for (const Scenario& scenario : list) {
        if (scenario.name == name) return scenario;
    }
    throw std::runtime_error("no scenario " + name);
}

TEST(GalleryCatalogue, OwnScenariosComeFirstInTheirFixedOrder) {
    const std::vector<Scenario> list = galleryScenarios(kNow);
    ASSERT_GE(list.size(), kOwnNames.size());
    std::vector<std::string> first;
    for (std::size_t i = 0; i < kOwnNames.size(); ++i) first.push_back(list[i].name);
    EXPECT_EQ(first, kOwnNames);
}

TEST(GalleryCatalogue, KindsAndDisplaysFollowTheNameGroups) {
    for (const Scenario& scenario : ownScenarios(kNow)) {
        SCOPED_TRACE(scenario.name);
        const std::string group = scenario.name.substr(0, 2);
        const bool external = group == "50" || group == "51" || group == "52" || group == "53";
        EXPECT_EQ(scenario.geometry, external ? Scenario::externalDisplay() : Scenario::builtInDisplay());
        if (group == "00" || group == "53") {
            EXPECT_EQ(scenario.kind, Scenario::Kind::hidden);
        }
        if (group[0] == '1' || group == "50") {
            EXPECT_EQ(scenario.kind, Scenario::Kind::compact);
        }
        if (group[0] == '2' || group == "52") {
            EXPECT_EQ(scenario.kind, Scenario::Kind::peek);
        }
        if (group[0] == '3' || group[0] == '4' || group[0] == '6' || group == "51") {
            EXPECT_EQ(scenario.kind, Scenario::Kind::expanded);
        }
        EXPECT_FALSE(scenario.desktop);
        EXPECT_FALSE(scenario.openToolID);
    }
}

TEST(GalleryCatalogue, TheCommandSceneLeavesTheSelectionToTheHeldKey) {
    const auto list = ownScenarios(kNow);
    const Scenario& command = named(list, "37-hero-stat-actions-command");
    EXPECT_TRUE(command.commandHeld);
    EXPECT_FALSE(command.selectedVeskID);
    EXPECT_TRUE(named(list, "35-list-option-details").optionHeld);
}

TEST(GalleryCatalogue, PressAgainArmsTheFirstCardsStop) {
    const auto list = ownScenarios(kNow);
    const Scenario& scene = named(list, "63-row-action-press-again");
    EXPECT_EQ(scene.armedConfirmKey, "dev.nimbril.claude-code/press-again-demo#stop");
    EXPECT_EQ(scene.selectedVeskID, "dev.nimbril.claude-code/press-again-demo");
    ASSERT_GE(scene.vesks[0].payload.actions.size(), 2u);
    EXPECT_EQ(scene.vesks[0].payload.actions[1].id, "stop");
}

TEST(GalleryCatalogue, TheStatesListHasNineDistinctCards) {
    const auto list = ownScenarios(kNow);
    const Scenario& scene = named(list, "42-list-states");
    ASSERT_EQ(scene.vesks.size(), 9u);
    std::set<std::string> ids;
    for (const Vesk& vesk : scene.vesks) ids.insert(vesk.id());
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(scene.vesks[6].id(), "dev.nimbril.claude-code/stale-stale");
    EXPECT_EQ(scene.vesks[6].payload.state, VeskState::Running);
    EXPECT_TRUE(scene.vesks[6].isStale);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(scene.vesks[i].isStale, i == 6);
}

TEST(GalleryCatalogue, SampleCardsAreLoudOnlyWhereTheTableSays) {
    const auto list = ownScenarios(kNow);
    EXPECT_EQ(named(list, "11-compact-attention").vesks[0].loudUntil, kNow + 4);
    EXPECT_FALSE(named(list, "12-compact-two").vesks[0].loudUntil);
    const Scenario& final = named(list, "22-peek-score-final");
    EXPECT_EQ(final.vesks[0].payload.title, "ARS @ CHE");
    const auto* score = final.vesks[0].payload.content.as<ScoreContent>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->period, "FT");
    EXPECT_FALSE(score->clock);
    EXPECT_FALSE(score->sides[0].active);
    EXPECT_TRUE(named(list, "32-hero-stat-stale").vesks[0].isStale);
}

TEST(GalleryCatalogue, RowScenesHoverAndSelectTheirTrio) {
    const auto list = ownScenarios(kNow);
    const Scenario& hover = named(list, "45-row-hover");
    EXPECT_EQ(hover.hoveredVeskID, "dev.nimbril.stripe/revenue-today");
    const Scenario& both = named(list, "47-row-selected-and-hovered");
    EXPECT_EQ(both.hoveredVeskID, "dev.nimbril.vercel/deploy-web");
    EXPECT_EQ(both.selectedVeskID, "dev.nimbril.claude-code/api-refactor");
    EXPECT_EQ(named(list, "51-external-expanded").vesks.size(), 3u);
    EXPECT_EQ(named(list, "44-list-overflow").vesks.size(), 12u);
    EXPECT_EQ(named(list, "44-list-buried-failure").vesks.back().payload.state, VeskState::Failure);
}

TEST(GalleryCatalogue, TheSameMomentGivesTheSameList) {
    const auto a = ownScenarios(kNow);
    const auto b = ownScenarios(kNow);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].vesks, b[i].vesks) << a[i].name;
}

// The name is the picture's file name: two scenes of one name would overwrite each other.
TEST(GalleryCatalogue, NoNameRepeats) {
    std::set<std::string> seen;
    for (const Scenario& scenario : galleryScenarios(kNow))
        EXPECT_TRUE(seen.insert(scenario.name).second) << scenario.name;
    EXPECT_GT(seen.size(), kOwnNames.size());
}

// Every path below `folder`, with each file's size.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code sized;
        const auto size = it->is_regular_file(sized) ? it->file_size(sized) : 0;
        found.insert(it->path().string() + " " + std::to_string(size));
    }
    return found;
}

// A filtered render names a family over sample files without them first and skips it when the
// filter picks none of its scenes: named without its files, a family must answer the very names
// it answers with them, in order, and make no sample file.
TEST(GalleryCatalogue, AFamilyOverSampleFilesHasItsNamesWithoutThem) {
    testing::TempFolder temporary;
    const char* previous = std::getenv("TMPDIR");
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    testing::seedGalleryOriginals(temporary.path().string());
    const auto names = [](const std::vector<Scenario>& scenes) {
        std::vector<std::string> list;
        for (const Scenario& scene : scenes) list.push_back(scene.name);
        return list;
    };
    using Files = ScenarioBuilders::SampleFiles;
    // The sample files: the shared originals and this run's workspaces; a card's small artwork may
    // still be written beside them.
    const std::filesystem::path originals = temporary / ("nimbril-gallery-" + std::to_string(::geteuid())) / "files";
    const std::filesystem::path workspaces = GalleryTempFolder::ensure(temporary.path().string()).value() / "files";
    const auto samples = [&] {
        std::set<std::string> all = filesIn(originals);
        all.merge(filesIn(workspaces));
        return all;
    };
    int overFiles = 0;
    int sampled = 0;
    for (const ScenarioFamily& family : galleryFamilies(kNow)) {
        if (!family.overSampleFiles) continue;
        ++overFiles;
        const std::set<std::string> before = samples();
        const std::vector<std::string> planned = names(family.build(Files::absent));
        const std::set<std::string> after = samples();
        const std::vector<std::string> made = names(family.build(Files::made));
        EXPECT_EQ(after, before) << "a family wrote sample files while only named";
        EXPECT_EQ(planned, made);
        sampled += made.empty() ? 0 : 1;
    }
    EXPECT_GE(overFiles, 5) << "the shelf, the clipboard, the other cards, the promo and the storyboard";
    EXPECT_GE(sampled, 4) << "only the storyboard needs a pack to have scenes";
    EXPECT_FALSE(samples().empty()) << "made, the families wrote their samples";
    if (kept)
        ::setenv("TMPDIR", kept->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(GalleryScenario, ARecordStartsAtItsDefaults) {
    const Scenario scenario("x", Scenario::Kind::editing, {});
    EXPECT_EQ(scenario.geometry, (NotchGeometry{{0, 0, 1512, 982}, {185, 32}, true}));
    EXPECT_EQ(Scenario::externalDisplay(), (NotchGeometry{{0, 0, 1512, 982}, {0, 24}, false}));
    EXPECT_FALSE(scenario.optionHeld || scenario.commandHeld);
    EXPECT_FALSE(scenario.hoveredVeskID || scenario.selectedVeskID || scenario.armedConfirmKey);
    EXPECT_FALSE(scenario.layout || scenario.openToolID);
    EXPECT_EQ(scenario.toolInput, ToolInput::none());
    EXPECT_TRUE(scenario.toolValues.values.empty() && scenario.toolBlocks.empty());
    EXPECT_FALSE(scenario.editorSelection || scenario.editorDrag || scenario.editorQuery);
    EXPECT_FALSE(scenario.configureTool || scenario.configureModel || scenario.configureCatalog ||
                 scenario.configureData);
    EXPECT_FALSE(scenario.peekItemID || scenario.alongside || scenario.desktop);
}

}  // namespace scenario_catalogue_test
}  // namespace nimbril
