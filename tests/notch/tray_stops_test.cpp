#include "app/notch/tray_stops.h"
#include "keyboard_rig.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

using testing::KeyboardRig;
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

}  // namespace
}  // namespace nimbril
