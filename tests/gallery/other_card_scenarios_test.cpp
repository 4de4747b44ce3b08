#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/other_card_scenarios.h"
#include "app/model/clips_content.h"
#include "app/model/files_content.h"
#include "app/model/stat_content.h"
#include "tests/gallery/gallery_samples_suite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace other_card_scenarios_test {

namespace fs = std::filesystem;
using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("America/Los_Angeles", 2026, 11, 3, 15, 20, 30) + 0.25;

class OtherCardScenes : public testing::GallerySamplesSuite {
protected:
    OtherCardScenes() : GallerySamplesSuite("en_US", "America/Los_Angeles") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/Los_Angeles");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = OtherCardScenarios::build(kNow, samples);
        ASSERT_EQ(scenes.size(), 2u);
    }
    static std::vector<std::string> ids(const Scenario& scene) {
        std::vector<std::string> made;
        for (const Vesk& card : scene.vesks) made.push_back(card.id());
        return made;
    }
    static std::vector<std::pair<std::string, PanelSize>> panel(const Scenario& scene) {
        std::vector<std::pair<std::string, PanelSize>> made;
        for (const PanelItem& item : scene.layout->panel) {
            EXPECT_TRUE(item.hiding.empty());
            made.emplace_back(item.key, item.size);
        }
        return made;
    }

    std::vector<Scenario> scenes;
};

TEST_F(OtherCardScenes, TwoScenesTheirCardsAndLayouts) {
    using P = PanelSize;
    struct Case {
        std::string name;
        std::vector<std::string> cards;
        std::vector<std::pair<std::string, PanelSize>> panel;
    };
    const Case cases[] = {
        {"W7x-cards-others",
         {"dev.nimbril.github/inbox", "builtin.clipboardhistory/history", "builtin.shelf/shelf"},
         {{"dev.nimbril.github", P::Card}, {"builtin.clipboardhistory", P::Card}, {"builtin.shelf", P::Card}}},
        {"W7x-cards-others-empty",
         {"dev.nimbril.github/inbox", "builtin.weather/main", "builtin.battery/main", "builtin.shelf/shelf",
          "builtin.clipboardhistory/history"},
         {{"dev.nimbril.github", P::Card},
          {"builtin.weather", P::Row},
          {"builtin.battery", P::Row},
          {"builtin.shelf", P::Row},
          {"builtin.clipboardhistory", P::Row}}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const Scenario& scene = scenes[i];
        const Case& c = cases[i];
        EXPECT_EQ(scene.name, c.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::expanded);
        EXPECT_EQ(ids(scene), c.cards) << c.name;
        ASSERT_TRUE(scene.layout);
        EXPECT_EQ(panel(scene), c.panel) << c.name;
        EXPECT_TRUE(scene.layout->left.empty() && scene.layout->right.empty());
        EXPECT_FALSE(scene.configureModel);
        EXPECT_FALSE(scene.hoveredVeskID);
        for (const Vesk& card : scene.vesks) {
            EXPECT_DOUBLE_EQ(card.receivedAt, kNow) << card.id();
            EXPECT_FALSE(card.loudUntil) << card.id();
            EXPECT_FALSE(card.isStale) << card.id();
        }
    }
    // Both hold the same inbox card, from GitHub in green.
    EXPECT_EQ(scenes[0].vesks[0], scenes[1].vesks[0]);
    EXPECT_EQ(scenes[0].vesks[0].source,
              (VeskSource{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green}));
}

TEST_F(OtherCardScenes, TheFourClipsNewestFirst) {
    const auto* clips = scenes[0].vesks[1].payload.content.as<ClipsContent>();
    ASSERT_TRUE(clips);
    struct Case {
        ClipItem::Kind kind;
        double age;
        const char* app;
    };
    const Case cases[] = {{ClipItem::Kind::Link, 40, "Firefox"},
                          {ClipItem::Kind::Text, 240, "Messages"},
                          {ClipItem::Kind::Text, 7200, "Terminal"},
                          {ClipItem::Kind::Text, 10800, "Figma"}};
    ASSERT_EQ(clips->clips.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ClipItem& item = clips->clips[i];
        EXPECT_EQ(item.kind, cases[i].kind) << i;
        EXPECT_DOUBLE_EQ(item.copiedAt, kNow - cases[i].age) << i;
        EXPECT_EQ(item.app, cases[i].app) << i;
        // True or absent, never false; no sample clip holds files.
        EXPECT_NE(item.isPrivate, std::optional<bool>(false)) << i;
        EXPECT_FALSE(item.file) << i;
    }
    EXPECT_EQ(clips->clips[0].preview, "github.com/nimbril/nimbril/pull/142");
    EXPECT_EQ(clips->clips[3].tool, ClipboardKind::Color);
    const auto* none = scenes[1].vesks[4].payload.content.as<ClipsContent>();
    EXPECT_TRUE(!none || none->clips.empty());
}

TEST_F(OtherCardScenes, TheShelfHoldsSixSampleFilesImagesFirst) {
    const auto* files = scenes[0].vesks[2].payload.content.as<FilesContent>();
    ASSERT_TRUE(files);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"W-images", "IMG_4821.heic"}, {"W-images", "Screenshot 2026-09-25 at 9.41.12.png"},
        {"W-images", "Receipt.tiff"},  {"W-pdfs", "Q3 Report.pdf"},
        {"W-pdfs", "Appendix A.pdf"},  {"W-pdfs", "Signed contract.pdf"}};
    std::vector<std::pair<std::string, std::string>> held;
    for (const std::string& file : files->files) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
        held.emplace_back(fs::path(file).parent_path().filename(), fs::path(file).filename());
    }
    EXPECT_EQ(held, expected);
    EXPECT_EQ(scenes[0].vesks[2].payload.subtitle.value_or("").rfind("6 files · ", 0), 0u);
    EXPECT_EQ(scenes[1].vesks[3].payload.subtitle, "Drag files onto the notch to hold them here");
}

TEST_F(OtherCardScenes, TheWeatherAndBatteryRowsAsWrittenOut) {
    struct Case {
        std::size_t at;
        const char* title;
        const char* subtitle;
        const char* icon;
        TypedValue value;
    };
    const Case cases[] = {{1, "Weather", "Light rain from 4 PM", "cloud.drizzle", TypedValue::text("14°")},
                          {2, "Battery", "3 hr 10 min left", "battery.75percent", TypedValue::percent(0.82)}};
    for (const Case& c : cases) {
        const VeskPayload& row = scenes[1].vesks[c.at].payload;
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.subtitle, c.subtitle);
        EXPECT_EQ(row.icon, c.icon);
        EXPECT_EQ(row.state, VeskState::Idle);
        EXPECT_EQ(row.relay, VeskPayload::Relay::Allow);
        EXPECT_EQ(row.seq, 1);
        EXPECT_TRUE(row.actions.empty() && row.facts.empty());
        const auto* stat = row.content.as<StatContent>();
        ASSERT_TRUE(stat) << c.title;
        EXPECT_EQ(stat->value, c.value) << c.title;
        EXPECT_EQ(scenes[1].vesks[c.at].source.icon, c.icon);
    }
}

// Clip ids aside, a second build gives the same scenes.
TEST_F(OtherCardScenes, TwoBuildsAlikeButForClipIDs) {
    const std::vector<Scenario> again = OtherCardScenarios::build(kNow, samples);
    const auto withoutClipIDs = [](std::vector<Vesk> cards) {
        for (Vesk& card : cards)
            if (auto* clips = card.payload.content.as<ClipsContent>())
                for (ClipItem& item : clips->clips) item.id.clear();
        // The newest clip's tool button is named after the clip.
        for (Vesk& card : cards)
            for (VeskAction& action : card.payload.actions)
                if (action.id.rfind("tool:", 0) == 0) action.id = "tool:";
        return cards;
    };
    ASSERT_EQ(again.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(again[i].name, scenes[i].name);
        EXPECT_EQ(again[i].layout, scenes[i].layout);
        EXPECT_EQ(withoutClipIDs(again[i].vesks), withoutClipIDs(scenes[i].vesks));
    }
    EXPECT_NE(again[0].vesks[1].payload, scenes[0].vesks[1].payload);
}

}  // namespace other_card_scenarios_test
}  // namespace nimbril
