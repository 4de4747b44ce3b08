#include "app/notch/tray_stops.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace tray_stops_test {

using testing::KeyboardRig;
using testing::toolSpec;
using Strings = std::vector<std::string>;

TEST(TrayStops, TheTraysToolsThenAllToolsUnlessEveryToolIsThere) {
    struct Case {
        const char* name;
        Strings tray;
        std::optional<std::string> page;
        bool editor;
        Strings stops;
    };
    const Case cases[] = {
        {"no tray", {}, std::nullopt, false, {}},
        {"some tools", {"units", "json"}, std::nullopt, false, {"units", "json", "nimbril.all-tools"}},
        {"every tool", {"json", "units", "hash"}, std::nullopt, false, {"json", "units", "hash"}},
        {"ids of no tool are left out", {"gone", "json"}, std::nullopt, false, {"json", "nimbril.all-tools"}},
        {"a page is open", {"json"}, "nimbril.search", false, {}},
        {"the editor is open", {"json"}, std::nullopt, true, {}},
    };
    // Every case above fits the tray: the test's titles measure 7 points a byte, so "All Tools"
    // and each "Tool <id>" take 81 of the 436.
    for (const Case& c : cases) {
        KeyboardRig rig;
        NotchLayout layout;
        layout.tools = c.tray;
        rig.layouts.setLayout(layout);
        NotchPanelState panel;
        panel.openToolID = c.page;
        EXPECT_EQ(trayStops(rig.data, panel, c.editor), c.stops) << c.name;
    }
}

TEST(TrayStops, OnlyTheToolsThatFitThenAllToolsEvenWithEveryToolKept) {
    struct Case {
        const char* name;
        Strings tray;
        Strings stops;
    };
    // At 7 points a byte, "All Tools" and each "Tool <id>" take 81 of the 436 points; the
    // 44-byte title of "long" takes 326 (it fits alone, not after another word) and the 60-byte
    // one of "huge" 438 (it never fits).
    const Case cases[] = {
        {"a long title ends the row, short ones after it too",
         {"json", "long", "units"},
         {"json", "nimbril.all-tools"}},
        {"every tool kept, not all fit", {"json", "long", "units", "hash", "huge"}, {"json", "nimbril.all-tools"}},
        {"the long one fits alone", {"long"}, {"long", "nimbril.all-tools"}},
        {"none fits: no stops", {"huge", "json"}, {}},
    };
    for (const Case& c : cases) {
        KeyboardRig rig;
        ToolDescriptor longOne = toolSpec("long");
        longOne.title = "Tool long " + std::string(34, 'x');
        ToolDescriptor hugeOne = toolSpec("huge");
        hugeOne.title = "Tool huge " + std::string(50, 'x');
        rig.tools.setExtensionTools(std::vector<ToolDescriptor>{longOne, hugeOne});
        NotchLayout layout;
        layout.tools = c.tray;
        rig.layouts.setLayout(layout);
        EXPECT_EQ(trayStops(rig.data, NotchPanelState{}, false), c.stops) << c.name;
    }
}

}  // namespace tray_stops_test
}  // namespace nimbril
