#include "app/settings/panes/about_pane_presenter.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace about_pane_presenter_test {

struct UninstallCase {
    const char* name;
    std::vector<std::string> failures;
    bool installed;
    int trashed;
    std::string message;
};

class AboutUninstall : public ::testing::TestWithParam<UninstallCase> {};

TEST_P(AboutUninstall, TrashesOnlyWhenEveryHookCameOut) {
    const UninstallCase& c = GetParam();
    int removals = 0;
    int trashed = 0;
    AboutPanePresenter about({"0.1.0", "1",
                              [&] {
                                  ++removals;
                                  return c.failures;
                              },
                              [&] { return c.installed; }, [&] { ++trashed; }, std::nullopt});
    EXPECT_EQ(about.versionLine(), "Version 0.1.0 (1)");
    about.askToUninstall();
    EXPECT_TRUE(about.confirmingUninstall());
    EXPECT_NE(about.uninstallMessage().find(c.message), std::string::npos) << about.uninstallMessage();
    about.confirmUninstall();
    EXPECT_FALSE(about.confirmingUninstall());
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(trashed, c.trashed);
    EXPECT_EQ(about.failures(), c.failures);
    if (!c.failures.empty()) {
        EXPECT_EQ(about.failuresMessage(),
                  "Nimbril stays installed until these are removed, or an agent would keep calling it:\n" +
                      c.failures.front());
        about.dismissFailures();
        EXPECT_TRUE(about.failures().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutUninstall,
    ::testing::Values(UninstallCase{"installedCopyGoesToTheTrash", {}, true, 1, "the app moves to the Trash"},
                      UninstallCase{
                          "otherCopyQuits",
                          {},
                          false,
                          1,
                          "This copy isn\u2019t one you installed, so it quits rather than going to the Trash."},
                      UninstallCase{"aFailingCodexKeepsTheApp",
                                    {"Codex: couldn\u2019t write hooks.json"},
                                    true,
                                    0,
                                    "the app moves to the Trash"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutPane, CancellingRemovesNothing) {
    int removals = 0;
    AboutPanePresenter about({"0.1.0", "1",
                              [&] {
                                  ++removals;
                                  return std::vector<std::string>{};
                              },
                              [] { return true; }, [] {}, std::nullopt});
    about.askToUninstall();
    about.cancelUninstall();
    EXPECT_FALSE(about.confirmingUninstall());
    EXPECT_EQ(removals, 0);
}

}  // namespace about_pane_presenter_test
}  // namespace nimbril
