#include "app/notch/edit/setup_panels.h"

#include "app/layout/setup_file.h"
#include "app/notch/edit/layout_editor.h"
#include "app/platform/file_panels/recording_file_panels.h"
#include "layout_printing.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace nimbril {
namespace setup_panels_test {

NotchLayout opened() {
    NotchLayout layout;
    layout.left = {{"builtin.pip"}};
    layout.tools = {"tool.qr"};
    return layout;
}

NotchLayout elsewhere() {
    NotchLayout layout;
    layout.right = {{"builtin.timer", EarRule::Alerts}};
    layout.panel = {{"builtin.timer", PanelSize::Tile}};
    return layout;
}

// Everything around the panels, in the order it happened.
struct Around {
    RecordingFilePanels panels;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, std::string>> alerts;
    int changes = 0;

    SetupPanels make() {
        return SetupPanels(
            {panels, [this](bool aside) { events.push_back(aside ? "aside" : "back"); },
             [this](bool hold) { events.push_back(hold ? "hold" : "release"); },
             [this](const std::string& title, const std::string& detail) { alerts.emplace_back(title, detail); }});
    }
};

const std::vector<std::string> kAroundOnePanel = {"hold", "aside", "back", "release"};

TEST(SetupPanels, Import) {
    struct Case {
        const char* name;
        std::string file;  // written as the chosen file; empty: the panel is cancelled
        bool editorOpen;
        bool takesFile;
        bool alerts;
    };
    const Case cases[] = {
        {"a setup file", *setup_file::encode(elsewhere()), true, true, false},
        {"a bare layout.json", *encodeNotchLayoutText(elsewhere()), true, true, false},
        {"not JSON", "{ this is not", true, false, true},
        {"JSON that is no layout", "[1, 2, 3]", true, false, true},
        {"cancelled", "", true, false, false},
        {"the editor closed meanwhile", *setup_file::encode(elsewhere()), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        Around around;
        if (!c.file.empty()) around.panels.openAnswer = {folder.write("setup.json", c.file).string()};
        LayoutEditor editor(opened());
        editor.select(EditItem::vesk("builtin.pip", EditZone::ear(LayoutSide::Left)));
        SetupPanels panels = around.make();
        panels.importSetup([&]() -> LayoutEditor* { return c.editorOpen ? &editor : nullptr; },
                           [&] { ++around.changes; });

        ASSERT_EQ(around.panels.opened.size(), 1u);
        EXPECT_EQ(around.panels.opened[0].extensions, std::vector<std::string>{"json"});
        EXPECT_FALSE(around.panels.opened[0].multiple);
        EXPECT_TRUE(around.panels.saved.empty());
        EXPECT_EQ(around.events, kAroundOnePanel);
        EXPECT_EQ(editor.draft, c.takesFile ? elsewhere() : opened());
        EXPECT_EQ(editor.selection().has_value(), !c.takesFile);
        EXPECT_EQ(around.changes, c.takesFile ? 1 : 0);
        if (c.alerts) {
            ASSERT_EQ(around.alerts.size(), 1u);
            EXPECT_EQ(around.alerts[0].first, setup_file::kUnreadableTitle);
            EXPECT_EQ(around.alerts[0].second, setup_file::kUnreadableDetail);
        } else {
            EXPECT_TRUE(around.alerts.empty());
        }
    }
}

TEST(SetupPanels, ExportWritesTheDraftAndOnlyLogsAFailure) {
    struct Case {
        const char* name;
        const char* chosen;  // inside the folder; null: cancelled
        bool written;
    };
    const Case cases[] = {
        {"chosen", "My Nimbril Setup.json", true},
        {"into a missing folder", "gone/setup.json", false},
        {"cancelled", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        Around around;
        if (c.chosen) around.panels.saveAnswer = (folder / c.chosen).string();
        LayoutEditor editor(opened());
        editor.add(EditItem::vesk("builtin.weather", EditZone::dock()), std::nullopt);
        around.make().exportSetup(editor);

        ASSERT_EQ(around.panels.saved.size(), 1u);
        EXPECT_EQ(around.panels.saved[0].suggestedName, setup_file::kSuggestedFileName);
        EXPECT_EQ(around.panels.saved[0].message, setup_file::kSaveMessage);
        EXPECT_TRUE(around.panels.opened.empty());
        EXPECT_EQ(around.events, kAroundOnePanel);
        EXPECT_TRUE(around.alerts.empty());
        if (c.chosen) {
            const LayoutDecoding back = setup_file::read(folder / c.chosen);
            EXPECT_EQ(back.ok(), c.written);
            if (c.written) {
                EXPECT_EQ(*back, editor.draft);
            }
        }
    }
}

TEST(SetupPanels, AnAnswerAfterThePanelsAreGoneStillStepsBack) {
    // The dialog answers later; the object that opened it may be gone by then.
    struct LatePanels final : FilePanels {
        void open(const Open&, Opened done) override { openDone = std::move(done); }
        void save(const Save&, Saved done) override { saveDone = std::move(done); }
        Opened openDone;
        Saved saveDone;
    } late;
    std::vector<std::string> events;
    LayoutEditor editor(opened());
    {
        SetupPanels panels({late, [&](bool aside) { events.push_back(aside ? "aside" : "back"); },
                            [&](bool hold) { events.push_back(hold ? "hold" : "release"); }, nullptr});
        panels.exportSetup(editor);
    }
    ASSERT_TRUE(late.saveDone);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "aside"}));
    late.saveDone(std::nullopt);
    EXPECT_EQ(events, kAroundOnePanel);
}

}  // namespace setup_panels_test
}  // namespace nimbril
