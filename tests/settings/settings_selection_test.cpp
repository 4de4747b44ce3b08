#include "app/settings/support/settings_selection.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace settings_selection_test {

struct SelectionTest : ::testing::Test {
    SettingsSelection selection;
    int changes = 0;
    void SetUp() override {
        selection.onChanged = [this] { ++changes; };
    }
};

TEST_F(SelectionTest, StartsOnGeneralWithNothingSelected) {
    EXPECT_EQ(selection.pane(), SettingsPane::general);
    EXPECT_FALSE(selection.extensionID());
    EXPECT_FALSE(selection.pendingInstall());
    EXPECT_FALSE(selection.browseEntryID());
}

TEST_F(SelectionTest, AnEqualValueIsStoredSilently) {
    selection.setPane(SettingsPane::general);
    EXPECT_EQ(changes, 0);
    selection.setPane(SettingsPane::about);
    EXPECT_EQ(changes, 1);
    selection.setExtensionID("weather");
    selection.setExtensionID(std::string("weather"));
    EXPECT_EQ(changes, 2);
    selection.setPendingInstall(std::filesystem::path("/tmp/a.nimbril"));
    selection.setPendingInstall(std::filesystem::path("/tmp/a.nimbril"));
    EXPECT_EQ(changes, 3);
    selection.setBrowseEntryID("");
    selection.setBrowseEntryID("");
    EXPECT_EQ(changes, 4);
    selection.setBrowseEntryID(std::nullopt);
    EXPECT_EQ(changes, 5);
    EXPECT_FALSE(selection.browseEntryID());
}

}  // namespace settings_selection_test
}  // namespace nimbril
