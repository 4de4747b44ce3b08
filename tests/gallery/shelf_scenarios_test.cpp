#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "app/base/file_url.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/shelf_scenarios.h"
#include "app/model/files_content.h"
#include "app/model/session_content.h"
#include "app/notch/drop/drop_session.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/gallery/gallery_samples_suite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace shelf_scenarios_test {

namespace fs = std::filesystem;
using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("America/Los_Angeles", 2026, 11, 3, 15, 20, 30) + 0.25;
const std::string kShelfID = "builtin.shelf/shelf";

class ShelfScenes : public testing::GallerySamplesSuite {
protected:
    ShelfScenes() : GallerySamplesSuite("en_US", "America/Los_Angeles") {}
    void SetUp() override {
        ASSERT_EQ(testing::PinnedLocale::defaultZone(), "America/Los_Angeles");
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ShelfScenarios::build(kNow, samples);
    }
    const Scenario& scene(std::string_view name) const {
        const auto found =
            std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
        if (found == scenes.end()) throw std::invalid_argument("no scene " + std::string(name));
        return *found;
    }
    static const Vesk* shelfOf(const Scenario& shown) {
        const auto found =
            std::find_if(shown.vesks.begin(), shown.vesks.end(), [](const Vesk& v) { return v.id() == kShelfID; });
        return found == shown.vesks.end() ? nullptr : &*found;
    }
    static std::vector<std::string> filesOf(const Vesk& card) {
        const auto* files = card.payload.content.as<FilesContent>();
        return files ? files->files : std::vector<std::string>{};
    }

    std::vector<Scenario> scenes;
};

TEST_F(ShelfScenes, EighteenScenesEachWithOneShelfCardOrADropOffer) {
    const std::vector<std::string> expected = {"H01-shelf-ear",
                                               "H1x-shelf-row-one",
                                               "H1x-shelf-row-three",
                                               "H1x-shelf-row-three-hover",
                                               "H2x-shelf-tile-three",
                                               "H2x-shelf-tile-many",
                                               "H3x-shelf-open",
                                               "H3x-shelf-open-many",
                                               "H3x-shelf-open-keyboard",
                                               "H1x-shelf-row-first-use",
                                               "H2x-shelf-tile-first-use",
                                               "H3x-shelf-cleared-row",
                                               "H3x-shelf-cleared-open",
                                               "H4x-shelf-drop-images",
                                               "H4x-shelf-drop-targeted",
                                               "H4x-shelf-drop-airdrop-targeted",
                                               "H4x-shelf-drop-anything",
                                               "H4x-shelf-drop-pdf-and-image"};
    std::vector<std::string> names;
    for (const Scenario& shown : scenes) {
        names.push_back(shown.name);
        const bool drop = shown.name.rfind("H4x", 0) == 0;
        const auto shelves =
            std::count_if(shown.vesks.begin(), shown.vesks.end(), [](const Vesk& v) { return v.id() == kShelfID; });
        EXPECT_EQ(shelves, drop ? 0 : 1) << shown.name;
        EXPECT_EQ(shown.vesks.empty(), drop) << shown.name;
        EXPECT_EQ(shown.kind, shown.name == "H01-shelf-ear" ? Scenario::Kind::compact : Scenario::Kind::expanded)
            << shown.name;
        EXPECT_EQ(shown.hoveredVeskID.has_value(), shown.name == "H1x-shelf-row-three-hover") << shown.name;
        ASSERT_TRUE(shown.layout) << shown.name;
        for (const Vesk& card : shown.vesks) {
            EXPECT_DOUBLE_EQ(card.receivedAt, kNow) << shown.name;
            EXPECT_FALSE(card.loudUntil) << shown.name;
            if (card.id() != kShelfID) continue;
            EXPECT_EQ(card.source, (VeskSource{"builtin.shelf", "Shelf", "tray.full.fill", std::nullopt}));
            // Files are never shared nearby on Linux: no card offers AirDrop.
            for (const VeskAction& action : card.payload.actions) EXPECT_NE(action.id, "airdrop") << shown.name;
        }
        if (drop) {
            EXPECT_EQ(shown.layout->panel, (std::vector<PanelItem>{{"builtin.shelf", PanelSize::Row, {}}}));
            EXPECT_EQ(shown.layout->tools, (std::vector<std::string>{"tool.image", "tool.pdf", "tool.video"}));
        }
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(scene("H1x-shelf-row-three-hover").hoveredVeskID, kShelfID);
}

// Which files each card holds, by name and folder, and whether they are on disk.
TEST_F(ShelfScenes, EachCardHoldsItsFilesInOrder) {
    struct Case {
        const char* scene;
        std::vector<std::string> names;  // the first files' names, in order
        std::size_t count;
        std::vector<std::string> folders;  // the scene folders of the files on disk, in order of first use
        const char* subtitleStart;
    };
    const Case cases[] = {
        {"H1x-shelf-row-one", {"Q3 Report.pdf"}, 1, {"H-pdfs"}, "Q3 Report.pdf · "},
        {"H1x-shelf-row-three",
         {"IMG_4821.heic", "Q3 Report.pdf", "Screenshot 2026-09-25 at 9.41.12.png"},
         3,
         {"H-images", "H-pdfs"},
         "3 files · "},
        {"H2x-shelf-tile-many",
         {"IMG_4821.heic", "Screenshot 2026-09-25 at 9.41.12.png", "Receipt.tiff", "Q3 Report.pdf", "Appendix A.pdf",
          "Signed contract.pdf", "IMG_4830.heic", "IMG_4831.png"},
         8,
         {"H-images", "H-pdfs", "H-many"},
         "8 files · "},
        {"H3x-shelf-open-many",
         {"IMG_4821.heic", "Screenshot 2026-09-25 at 9.41.12.png", "Receipt.tiff", "Q3 Report.pdf", "Appendix A.pdf",
          "Signed contract.pdf", "IMG_5100.heic", "IMG_5101.heic"},
         50,
         {"H-images", "H-pdfs"},
         "50 files · "},
    };
    for (const Case& c : cases) {
        const Vesk* card = shelfOf(scene(c.scene));
        ASSERT_TRUE(card) << c.scene;
        const std::vector<std::string> files = filesOf(*card);
        ASSERT_EQ(files.size(), c.count) << c.scene;
        std::vector<std::string> folders;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (i < c.names.size()) {
                EXPECT_EQ(fs::path(files[i]).filename(), c.names[i]) << c.scene;
            }
            if (!fs::exists(files[i])) continue;
            EXPECT_EQ(fs::path(files[i]).parent_path().parent_path().filename(), "scenes") << files[i];
            const std::string folder = fs::path(files[i]).parent_path().filename();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        }
        EXPECT_EQ(folders, c.folders) << c.scene;
        EXPECT_EQ(card->payload.subtitle.value_or("").rfind(c.subtitleStart, 0), 0u)
            << c.scene << ": " << card->payload.subtitle.value_or("");
        EXPECT_EQ(card->payload.state, VeskState::Running) << c.scene;
        ASSERT_EQ(card->payload.actions.size(), 1u) << c.scene;
        EXPECT_EQ(card->payload.actions[0].id, "clear") << c.scene;
    }
    // The fifty-file card: six files on disk, then the 44 trip photos that exist nowhere.
    const std::vector<std::string> fifty = filesOf(*shelfOf(scene("H3x-shelf-open-many")));
    ASSERT_EQ(fifty.size(), 50u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(fs::is_regular_file(fifty[i])) << fifty[i];
    const std::vector<std::string> trip(fifty.begin() + 6, fifty.end());
    EXPECT_EQ(trip, ShelfScenarios::tripPhotos());
    for (const std::string& photo : trip) {
        EXPECT_EQ(photo.rfind("/home/me/Pictures/", 0), 0u) << photo;
        EXPECT_FALSE(fs::exists(photo)) << photo;
    }
    EXPECT_EQ(fs::path(trip.back()).filename(), "IMG_5143.heic");
}

TEST_F(ShelfScenes, TheEmptyCardsAndTheTimerBesideTheEar) {
    const Vesk* firstUse = shelfOf(scene("H2x-shelf-tile-first-use"));
    ASSERT_TRUE(firstUse);
    EXPECT_EQ(firstUse->payload.subtitle, "Drag files onto the notch to hold them here");
    EXPECT_TRUE(firstUse->payload.actions.empty());
    const Vesk* cleared = shelfOf(scene("H3x-shelf-cleared-row"));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->payload.subtitle, "Cleared 3 files");
    ASSERT_EQ(cleared->payload.actions.size(), 1u);
    EXPECT_EQ(cleared->payload.actions[0].label, "Undo");

    const Scenario& ear = scene("H01-shelf-ear");
    ASSERT_EQ(ear.vesks.size(), 2u);
    EXPECT_EQ(ear.vesks[0].id(), kShelfID);
    EXPECT_EQ(ear.vesks[1].id(), "builtin.timer/timer");
    EXPECT_EQ(ear.layout->left,
              (std::vector<EarItem>{{"builtin.shelf", EarRule::WhenActive, ChipStyle::IconAndValue}}));
    EXPECT_EQ(ear.layout->right,
              (std::vector<EarItem>{{"builtin.timer", EarRule::WhenActive, ChipStyle::IconAndValue}}));
    EXPECT_TRUE(ear.layout->panel.empty());
    const auto* countdown = ear.vesks[1].payload.content.as<CountdownContent>();
    ASSERT_TRUE(countdown);
    EXPECT_DOUBLE_EQ(countdown->target - kNow, 1122);  // 18:42
    EXPECT_EQ(ear.vesks[1].payload.state, VeskState::Running);
}

// What each scene's model step leaves on a fresh notch: the open card, the list's top, the
// keyboard's selection, or the drop page's offer.
TEST_F(ShelfScenes, ModelStepsOpenSelectAndOfferDrops) {
    const auto url = [](const std::string& path) { return fileAddressOf(path); };
    const std::vector<std::string> dragged = {url("/home/me/Desktop/IMG_4821.heic"),
                                              url("/home/me/Desktop/Screenshot 2026-09-25 at 9.41.12.png"),
                                              url("/home/me/Desktop/Receipt.tiff")};
    struct Case {
        const char* scene;
        std::optional<std::string> opened;
        QVariant selection;
        double listOffset;
        std::optional<DropSession::Phase> phase;
        std::vector<std::string> files;
        std::optional<std::string> targeted;
    };
    using Phase = DropSession::Phase;
    const Case cases[] = {
        {"H3x-shelf-open", kShelfID, QVariant(7), 120, std::nullopt, {}, std::nullopt},
        {"H3x-shelf-open-many", kShelfID, QVariant(7), 0, std::nullopt, {}, std::nullopt},
        {"H3x-shelf-open-keyboard", kShelfID, QVariant(2), 120, std::nullopt, {}, std::nullopt},
        {"H3x-shelf-cleared-open", kShelfID, QVariant(7), 120, std::nullopt, {}, std::nullopt},
        {"H4x-shelf-drop-images", std::nullopt, QVariant(7), 120, Phase::offering, dragged, std::nullopt},
        {"H4x-shelf-drop-targeted", std::nullopt, QVariant(7), 120, Phase::offering, dragged, "shelf"},
        {"H4x-shelf-drop-airdrop-targeted", std::nullopt, QVariant(7), 120, Phase::offering, dragged, "airdrop"},
        {"H4x-shelf-drop-anything",
         std::nullopt,
         QVariant(7),
         120,
         Phase::offering,
         {url("/home/me/Downloads/Design assets.zip")},
         std::nullopt},
        {"H4x-shelf-drop-pdf-and-image",
         std::nullopt,
         QVariant(7),
         120,
         Phase::offering,
         {dragged[0], url("/home/me/Documents/Q3 Report.pdf")},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const Scenario& shown = scene(c.scene);
        ASSERT_TRUE(shown.configureModel) << c.scene;
        ManualClock clock(kNow);
        ManualScheduler scheduler(clock);
        NotchViewModel model(Scenario::builtInDisplay(), scheduler);
        model.setEntrySelection(QVariant(7));
        model.setListOffset(120);
        shown.configureModel(model);
        EXPECT_EQ(model.panel().openVeskID, c.opened) << c.scene;
        EXPECT_EQ(model.entrySelection(), c.selection) << c.scene;
        EXPECT_DOUBLE_EQ(model.listOffset(), c.listOffset) << c.scene;
        EXPECT_EQ(model.drop().phase(), c.phase) << c.scene;
        EXPECT_EQ(model.drop().files(), c.files) << c.scene;
        EXPECT_EQ(model.drop().targetedID(), c.targeted) << c.scene;
        EXPECT_FALSE(model.drop().run()) << c.scene;
    }
    // Only these scenes change the model.
    for (const Scenario& shown : scenes)
        if (std::none_of(std::begin(cases), std::end(cases), [&](const Case& c) { return shown.name == c.scene; })) {
            EXPECT_FALSE(shown.configureModel) << shown.name;
        }
}

// The sample folders are made again on each build, and the scenes come out the same.
TEST_F(ShelfScenes, TwoBuildsAlike) {
    const fs::path stray = fs::path(filesOf(*shelfOf(scene("H1x-shelf-row-one")))[0]).parent_path() / "stray.txt";
    testing::writeText(stray, "left over");
    const std::vector<Scenario> again = ShelfScenarios::build(kNow, samples);
    EXPECT_FALSE(fs::exists(stray));
    ASSERT_EQ(again.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(again[i].name, scenes[i].name);
        EXPECT_EQ(again[i].layout, scenes[i].layout);
        EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
        EXPECT_EQ(again[i].hoveredVeskID, scenes[i].hoveredVeskID);
    }
}

}  // namespace shelf_scenarios_test
}  // namespace nimbril
