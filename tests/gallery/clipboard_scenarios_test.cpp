#include <gtest/gtest.h>

#include <algorithm>

#include <unicode/locid.h>

#include "app/base/file_url.h"
#include "app/gallery/clipboard_scenarios.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/gallery/gallery_samples_suite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace clipboard_scenarios_test {

using testing::wallClock;

const double kNow = wallClock("UTC", 2026, 11, 3, 15, 20, 30) + 0.75;
const std::string kHistoryID = "builtin.clipboardhistory/history";

class ClipboardScenes : public testing::GallerySamplesSuite {
protected:
    ClipboardScenes() : GallerySamplesSuite("en_US", "UTC") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ClipboardScenarios::build(kNow, samples);
    }
    std::vector<Scenario> scenes;
};

TEST_F(ClipboardScenes, TwentyThreeScenesEachRowBeforeItsTile) {
    const std::vector<std::string> expected = {"C1x-clipboard-history-row-history",
                                               "C2x-clipboard-history-tile-history",
                                               "C1x-clipboard-history-row-json",
                                               "C2x-clipboard-history-tile-json",
                                               "C1x-clipboard-history-row-empty",
                                               "C2x-clipboard-history-tile-empty",
                                               "C1x-clipboard-history-row-needs-allow",
                                               "C2x-clipboard-history-tile-needs-allow",
                                               "C1x-clipboard-history-row-needs-allow-link",
                                               "C2x-clipboard-history-tile-needs-allow-link",
                                               "C1x-clipboard-history-row-cleared",
                                               "C2x-clipboard-history-tile-cleared",
                                               "C1y-clipboard-history-row-json-hover",
                                               "C3x-clipboard-history-open-history",
                                               "C3x-clipboard-history-open-json",
                                               "C3x-clipboard-history-open-needs-allow",
                                               "C3x-clipboard-history-open-needs-allow-link",
                                               "C3x-clipboard-history-open-cleared",
                                               "C3x-clipboard-history-open-pasting",
                                               "C3x-clipboard-history-open-needs-paste-access",
                                               "C3y-clipboard-history-open-keyboard",
                                               "C3y-clipboard-history-open-filtered",
                                               "C3y-clipboard-history-open-no-match"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) {
        names.push_back(scene.name);
        EXPECT_EQ(
            std::count_if(scene.vesks.begin(), scene.vesks.end(), [](const Vesk& v) { return v.id() == kHistoryID; }),
            1)
            << scene.name;
    }
    EXPECT_EQ(names, expected);
}

TEST_F(ClipboardScenes, ClipsAsTheSourceMakesThem) {
    const std::vector<ClipItem> everyday = ClipboardScenarios::items("everyday", kNow, samples);
    const std::vector<ClipItem> tools = ClipboardScenarios::items("tools", kNow, samples);
    ASSERT_EQ(everyday.size(), 5u);
    ASSERT_EQ(tools.size(), 7u);
    struct Case {
        const ClipItem& item;
        double age;
        std::optional<ClipboardKind> tool;
        std::optional<bool> isPrivate;
    };
    const Case cases[] = {{everyday[0], 40, ClipboardKind::Url, std::nullopt},
                          {everyday[2], 720, std::nullopt, std::nullopt},
                          {everyday[3], 2100, std::nullopt, std::nullopt},
                          {tools[0], 20, ClipboardKind::Json, std::nullopt},
                          {tools[1], 180, std::nullopt, true},
                          {tools[2], 540, ClipboardKind::Curl, std::nullopt},
                          {tools[3], 840, ClipboardKind::Color, std::nullopt},
                          {tools[4], 1320, ClipboardKind::Timestamp, std::nullopt},
                          {tools[6], 3000, ClipboardKind::Uuid, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.item.copiedAt, kNow - c.age) << c.item.preview;
        EXPECT_EQ(c.item.tool, c.tool) << c.item.preview;
        // True or absent, never false.
        EXPECT_EQ(c.item.isPrivate, c.isPrivate) << c.item.preview;
    }
    // The timestamp clip reads two hours before now, in whole seconds.
    EXPECT_NE(tools[4].preview.find(std::to_string(static_cast<long long>(kNow - 7200))), std::string::npos)
        << tools[4].preview;
    // The files clip holds the first two of the three sample documents copied into "C-pdfs"; its
    // row names the first.
    EXPECT_EQ(everyday[3].kind, ClipItem::Kind::Files);
    EXPECT_NE(everyday[3].preview.find("1 more"), std::string::npos) << everyday[3].preview;
    const auto pdfs = samples.root().value() / "scenes" / "C-pdfs";
    EXPECT_EQ(everyday[3].file, fileAddressOf(pdfs / "Q3 Report.pdf"));
    for (const char* name : {"Q3 Report.pdf", "Appendix A.pdf", "Signed contract.pdf"})
        EXPECT_TRUE(std::filesystem::is_regular_file(pdfs / name)) << name;
    // The image clip is the sample photo copied into "C-images", with a PNG thumbnail of it.
    const auto photo = samples.root().value() / "scenes" / "C-images" / "IMG_4821.heic";
    EXPECT_TRUE(std::filesystem::is_regular_file(photo));
    EXPECT_EQ(everyday[2].kind, ClipItem::Kind::Image);
    ASSERT_TRUE(everyday[2].thumbnail);
    const std::vector<std::uint8_t> pngSignature = {0x89, 'P', 'N', 'G'};
    EXPECT_TRUE(std::equal(pngSignature.begin(), pngSignature.end(), everyday[2].thumbnail->begin()));
    // Newest first.
    for (const auto* list : {&everyday, &tools})
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end(),
                                   [](const ClipItem& a, const ClipItem& b) { return a.copiedAt > b.copiedAt; }));
    // "chrome" finds the three clips copied from Chrome; "invoice" none.
    const auto finds = [&](const std::string& word) {
        return std::count_if(tools.begin(), tools.end(), [&](const ClipItem& item) {
            return item.search.value_or(item.preview).find(word) != std::string::npos;
        });
    };
    EXPECT_EQ(finds("chrome"), 3);
    EXPECT_EQ(finds("invoice"), 0);
    EXPECT_THROW(ClipboardScenarios::items("mail", kNow, samples), std::invalid_argument);
}

// The keyboard step selects the second clip, the filtered one the first, the no-match step
// leaves the selection alone.
TEST_F(ClipboardScenes, KeyboardAndFilterSteps) {
    struct Case {
        const char* scene;
        QVariant selection;
        QString query;
        bool filtering;
    };
    const Case cases[] = {{"C3y-clipboard-history-open-keyboard", QVariant(1), QString(), false},
                          {"C3y-clipboard-history-open-filtered", QVariant(0), QStringLiteral("chrome"), true},
                          {"C3y-clipboard-history-open-no-match", QVariant(5), QStringLiteral("invoice"), true},
                          {"C3x-clipboard-history-open-json", QVariant(5), QString(), false}};
    for (const Case& c : cases) {
        const auto scene =
            std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == c.scene; });
        ASSERT_NE(scene, scenes.end());
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        model.setEntrySelection(QVariant(5));
        scene->configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, kHistoryID) << c.scene;
        EXPECT_EQ(model.entrySelection(), c.selection) << c.scene;
        EXPECT_EQ(model.entryQuery(), c.query) << c.scene;
        EXPECT_EQ(model.isFilteringEntries(), c.filtering) << c.scene;
    }
}

TEST_F(ClipboardScenes, TwoBuildsAlikeButForClipIDs) {
    const std::vector<Scenario> again = ClipboardScenarios::build(kNow, samples);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(again[i].name, scenes[i].name);
        EXPECT_EQ(again[i].layout, scenes[i].layout);
        ASSERT_EQ(again[i].vesks.size(), scenes[i].vesks.size());
        for (std::size_t c = 0; c < scenes[i].vesks.size(); ++c) {
            EXPECT_EQ(again[i].vesks[c].id(), scenes[i].vesks[c].id());
            EXPECT_EQ(again[i].vesks[c].payload.title, scenes[i].vesks[c].payload.title);
            EXPECT_EQ(again[i].vesks[c].payload.subtitle, scenes[i].vesks[c].payload.subtitle);
        }
    }
}

}  // namespace clipboard_scenarios_test
}  // namespace nimbril
