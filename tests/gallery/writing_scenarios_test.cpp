#include <gtest/gtest.h>

#include <algorithm>

#include <unicode/locid.h>

#include "app/gallery/scenario_builders.h"
#include "app/model/checklist_content.h"
#include "app/model/note_content.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/manual_scheduler.h"
#include "tests/support/wall_clock.h"

namespace nimbril {
namespace writing_scenarios_test {

using testing::PinnedLocale;
using testing::wallClock;

const double kNow = wallClock("UTC", 2026, 9, 25, 9, 41);
const std::string kListID = "builtin.checklist/list";
const std::string kPageID = "builtin.notes/page";

class WritingScenes : public ::testing::Test {
protected:
    WritingScenes() : m_pinned("en_US", "UTC") {}
    void SetUp() override {
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
        scenes = ScenarioBuilders::writing(kNow);
    }
    const Scenario& named(const std::string& name) const {
        const auto found =
            std::find_if(scenes.begin(), scenes.end(), [&](const Scenario& s) { return s.name == name; });
        if (found == scenes.end()) throw std::runtime_error("no scenario " + name);
        return *found;
    }
    static const Vesk& card(const Scenario& scene, const std::string& id) {
        const auto found =
            std::find_if(scene.vesks.begin(), scene.vesks.end(), [&](const Vesk& v) { return v.id() == id; });
        if (found == scene.vesks.end()) throw std::runtime_error("no card " + id + " in " + scene.name);
        return *found;
    }
    // The view model after the scene's configure step.
    struct Configured {
        ManualClock clock{kNow};
        ManualScheduler scheduler{clock};
        NotchViewModel model{Scenario::builtInDisplay(), scheduler};
    };
    std::vector<Scenario> scenes;

private:
    PinnedLocale m_pinned;
};

std::vector<std::string> actionIDs(const Vesk& card) {
    std::vector<std::string> ids;
    for (const VeskAction& action : card.payload.actions) ids.push_back(action.id);
    return ids;
}

TEST_F(WritingScenes, ThirtyOneScenesInTheirOrder) {
    const std::vector<std::string> expected = {"W01-writing-ears",
                                               "W02-writing-ears-done",
                                               "W1x-writing-rows-list",
                                               "W1x-writing-rows-done",
                                               "W1x-writing-rows-empty",
                                               "W1y-writing-rows-hover",
                                               "W2x-writing-tiles",
                                               "W2x-writing-tiles-empty",
                                               "W3x-checklist-open",
                                               "W3x-checklist-open-keyboard",
                                               "W3x-checklist-open-empty",
                                               "W3x-checklist-open-cleared",
                                               "W3x-checklist-open-long",
                                               "W4x-notes-open",
                                               "W4x-notes-open-empty",
                                               "W5x-extension-rows",
                                               "W5x-extension-checklist-open",
                                               "W5x-extension-note-open",
                                               "W6x-cards",
                                               "W6x-cards-hover",
                                               "W6x-cards-empty",
                                               "W6x-cards-more",
                                               "W6x-cards-done",
                                               "W6x-cards-adding",
                                               "W6x-cards-extension",
                                               "W03-writing-ears-styles",
                                               "W8x-quick-add",
                                               "W8x-quick-add-notes",
                                               "W8x-quick-add-nothing",
                                               "W9x-search-capture",
                                               "W9x-search-capture-after"};
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) names.push_back(scene.name);
    EXPECT_EQ(names, expected);
}

// Each checklist of the scenes: its items by id, which are done, and its buttons.
TEST_F(WritingScenes, ChecklistsFromTheSourcesOwnCard) {
    struct Case {
        const char* scene;
        std::vector<std::string> ids;
        std::vector<std::string> done;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"W1x-writing-rows-list", {"1", "2", "3", "4", "5"}, {"1", "4"}, {}},
        {"W1x-writing-rows-done", {"1", "2", "3", "4", "5"}, {"1", "2", "3", "4", "5"}, {}},
        {"W1x-writing-rows-empty", {}, {}, {}},
        {"W3x-checklist-open-cleared", {"2", "3", "5"}, {}, {"undo"}},
        {"W3x-checklist-open-long",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
         {"3", "6", "9", "12"},
         {}},
    };
    for (const Case& c : cases) {
        const Vesk& list = card(named(c.scene), kListID);
        EXPECT_EQ(list.source.id, "builtin.checklist");
        const auto* content = list.payload.content.as<ChecklistContent>();
        ASSERT_TRUE(content) << c.scene;
        std::vector<std::string> ids;
        std::vector<std::string> done;
        for (const ChecklistItem& item : content->items) {
            ids.push_back(item.id);
            if (item.isDone()) done.push_back(item.id);
            // Not done is absent, never false.
            EXPECT_NE(item.done, std::optional<bool>(false)) << c.scene;
        }
        EXPECT_EQ(ids, c.ids) << c.scene;
        EXPECT_EQ(done, c.done) << c.scene;
        EXPECT_EQ(actionIDs(list), c.actions) << c.scene;
    }
    EXPECT_EQ(card(named("W3x-checklist-open-cleared"), kListID).payload.actions.at(0).label, "Undo Clear");
    // At most one checklist and one note in any scene.
    for (const Scenario& scene : scenes)
        for (const std::string& id : {kListID, kPageID})
            EXPECT_LE(
                std::count_if(scene.vesks.begin(), scene.vesks.end(), [&](const Vesk& v) { return v.id() == id; }), 1)
                << scene.name;
}

TEST_F(WritingScenes, OnlyAWrittenNoteCopies) {
    EXPECT_EQ(actionIDs(card(named("W4x-notes-open-empty"), kPageID)), std::vector<std::string>{});
    const Vesk& standUp = card(named("W4x-notes-open"), kPageID);
    EXPECT_EQ(actionIDs(standUp), std::vector<std::string>{"copy"});
    const auto* note = standUp.payload.content.as<NoteContent>();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text.rfind("Standup\n", 0), 0u);
    EXPECT_NE(note->text.find("\n\n"), std::string::npos);
}

// What each configure step leaves in the view model.
TEST_F(WritingScenes, ConfigureStepsOpenSelectTypeAndSearch) {
    {
        Configured c;
        named("W3x-checklist-open-keyboard").configureModel(c.model);
        EXPECT_EQ(c.model.panel().openVeskID, kListID);
        EXPECT_EQ(c.model.entrySelection(), QVariant(2));
    }
    {
        Configured c;
        named("W4x-notes-open-empty").configureModel(c.model);
        EXPECT_EQ(c.model.panel().openVeskID, kPageID);
    }
    {
        Configured c;
        named("W6x-cards-adding").configureModel(c.model);
        EXPECT_EQ(c.model.cardEntryVeskID().toStdString(), kListID);
    }
    struct Search {
        const char* scene;
        const char* query;
    };
    for (const Search s :
         {Search{"W9x-search-capture", "call the dentist"}, Search{"W9x-search-capture-after", "passport"}}) {
        Configured c;
        named(s.scene).configureModel(c.model);
        EXPECT_EQ(c.model.searchQuery().toStdString(), s.query) << s.scene;
    }
    {
        Configured c;
        named("W8x-quick-add").configureModel(c.model);
        EXPECT_EQ(c.model.openToolID().toStdString(), "nimbril.quick-add");
        EXPECT_EQ(c.model.quickAddText().toStdString(), "Call the dentist before 5");
    }
    {
        Configured c;
        named("W8x-quick-add-notes").configureModel(c.model);
        EXPECT_EQ(c.model.quickAddTargetID().toStdString(), kPageID);
    }
    // Quick Add with nothing to add to.
    for (const Vesk& v : named("W8x-quick-add-nothing").vesks) {
        EXPECT_NE(v.id(), kListID);
        EXPECT_NE(v.id(), kPageID);
    }
    // The extension checklist can be neither added to nor edited.
    const auto* release =
        card(named("W5x-extension-rows"), "dev.example.release/v2").payload.content.as<ChecklistContent>();
    ASSERT_TRUE(release);
    EXPECT_FALSE(release->addable);
    EXPECT_FALSE(release->editable);
}

TEST_F(WritingScenes, TwoBuildsAlike) {
    const std::vector<Scenario> again = ScenarioBuilders::writing(kNow);
    for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(again[i].vesks, scenes[i].vesks) << scenes[i].name;
}

}  // namespace writing_scenarios_test
}  // namespace nimbril
