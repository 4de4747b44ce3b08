#include "app/notch/edit/setup_exchange.h"

#include "app/layout/setup_file.h"
#include "app/notch/edit/layout_editor.h"
#include "layout_printing.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace setup_exchange_test {

NotchLayout opened() {
    NotchLayout layout;
    layout.left = {{"builtin.pip"}};
    layout.tools = {"tool.qr"};
    return layout;
}

TEST(SetupExchange, ExportWritesTheDraft) {
    testing::TempFolder folder;
    LayoutEditor editor(opened());
    editor.add(EditItem::vesk("builtin.weather", EditZone::dock()), std::nullopt);
    const auto file = folder / "My Nimbril Setup.json";
    ASSERT_TRUE(exportDraft(editor, file).ok());
    LayoutDecoding back = setup_file::read(file);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, editor.draft);
    EXPECT_NE(*back, editor.original);
}

TEST(SetupExchange, ExportIntoAMissingFolderFails) {
    testing::TempFolder folder;
    LayoutEditor editor(opened());
    EXPECT_FALSE(exportDraft(editor, folder / "gone" / "setup.json").ok());
}

TEST(SetupExchange, Import) {
    NotchLayout imported;
    imported.right = {{"builtin.timer", EarRule::Alerts}};
    imported.panel = {{"builtin.timer", PanelSize::Tile}};
    struct Case {
        const char* name;
        std::string file;  // empty: no file at all
        bool ok;
    };
    const Case cases[] = {
        {"a setup file", *setup_file::encode(imported), true},
        {"a bare layout.json", *encodeNotchLayoutText(imported), true},
        {"not JSON", "{ this is not", false},
        {"JSON that is no layout", "[1, 2, 3]", false},
        {"no file", "", false},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        const auto path = c.file.empty() ? folder / "missing.json" : folder.write("setup.json", c.file);
        LayoutEditor editor(opened());
        const EditItem selected = EditItem::vesk("builtin.pip", EditZone::ear(LayoutSide::Left));
        editor.select(selected);
        const Result<void, LayoutError> result = importSetup(editor, path);
        EXPECT_EQ(result.ok(), c.ok) << c.name;
        EXPECT_EQ(editor.original, opened()) << c.name;
        if (c.ok) {
            EXPECT_EQ(editor.draft, imported) << c.name;
            EXPECT_FALSE(editor.selection()) << c.name;
        } else {
            EXPECT_FALSE(result.error().message.empty()) << c.name;
            EXPECT_EQ(editor.draft, opened()) << c.name << ": a refused file changes nothing";
            EXPECT_EQ(editor.selection(), selected) << c.name;
        }
    }
}

}  // namespace setup_exchange_test
}  // namespace nimbril
