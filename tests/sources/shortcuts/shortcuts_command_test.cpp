// The command runner over real children (small shell scripts, and the nimbril-shortcuts program
// over a temporary Shortcuts folder) on the Qt event loop.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "app/platform/clock.h"
#include "app/platform/process/linux_child_process.h"
#include "app/platform/qt_scheduler.h"
#include "app/sources/builtins/shortcuts/shortcuts_command.h"
#include "shortcuts/shortcut_folder.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace shortcuts_command_test {

namespace fs = std::filesystem;

class ShortcutsCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    // An executable script in the temporary folder.
    fs::path script(const std::string& name, const std::string& body) {
        const fs::path path = folder.write(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    ShortcutsCommand command(const fs::path& program, ShortcutsLimits limits = {}) {
        return ShortcutsCommand(launcher, scheduler, program,
                                {{"PATH", "/usr/bin:/bin"}, {"NIMBRIL_SUPPORT_DIR", (folder / "support").string()}},
                                limits);
    }

    std::optional<Result<std::vector<ShortcutInfo>, ShortcutsFailure>> list(ShortcutsCommand& runner,
                                                                            std::optional<std::string> name) {
        std::optional<Result<std::vector<ShortcutInfo>, ShortcutsFailure>> answer;
        runner.list(name, [&answer](auto result) { answer = std::move(result); });
        runEvents(20, [&answer] { return answer.has_value(); });
        return answer;
    }

    std::optional<Result<void, ShortcutsFailure>> run(ShortcutsCommand& runner, const ShortcutInfo& shortcut) {
        std::optional<Result<void, ShortcutsFailure>> answer;
        runner.run(shortcut, [&answer](auto result) { answer = std::move(result); });
        runEvents(20, [&answer] { return answer.has_value(); });
        return answer;
    }

    std::string failure(const auto& answer) {
        if (!answer) return "(no answer)";
        return answer->ok() ? "(succeeded)" : answer->error().message;
    }

    TempFolder folder;
    SystemClock clock;
    QtScheduler scheduler{clock};
    LinuxChildProcessLauncher launcher;
};

TEST_F(ShortcutsCommandTest, ListsThroughTheArgumentVectorAndReadsTheLines) {
    const auto program = script("lister",
                                "for a in \"$@\"; do echo \"$a\" >> \"$0.args\"; done\n"
                                "printf '  Focus on (0F8C6B1E-3A2D-4C5B-9E8F-1A2B3C4D5E6F)\\n\\nNap\\n'");
    auto runner = command(program);
    const auto answer = list(runner, "Home Scenes");
    ASSERT_TRUE(answer && answer->ok()) << failure(answer);
    EXPECT_EQ(**answer,
              (std::vector<ShortcutInfo>{{"Focus on", "0F8C6B1E-3A2D-4C5B-9E8F-1A2B3C4D5E6F"}, {"Nap", std::nullopt}}));
    std::ifstream args(program.string() + ".args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(args, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"list", "--show-identifiers", "--folder-name", "Home Scenes"}));
}

TEST_F(ShortcutsCommandTest, ExitCodesAndErrorLinesBecomeFailures) {
    struct Case {
        std::string body;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"echo 'Error: No folder named “X”. (error 1)' >&2; exit 1", "No folder named “X”."},
        {"exit 3", "It stopped with an error."},
        {"echo fine; exit 0", "(succeeded)"},
    };
    int index = 0;
    for (const Case& tested : cases) {
        auto runner = command(script("exits" + std::to_string(index++), tested.body));
        EXPECT_EQ(failure(run(runner, {"Any", std::nullopt})), tested.failure) << tested.body;
    }
    auto missing = command(folder / "nowhere");
    EXPECT_FALSE(failure(list(missing, std::nullopt)).empty());
    EXPECT_NE(failure(list(missing, std::nullopt)), "(succeeded)");
}

TEST_F(ShortcutsCommandTest, ACallPastItsLimitFailsByTimeEvenWhenItThenExitsWell) {
    const ShortcutsLimits limits{0.3, 0.3};
    const std::vector<std::string> bodies{
        "sleep 30",
        "trap 'exit 0' TERM; sleep 30 & wait",
        "trap '' TERM; sleep 4",
    };
    for (const std::string& body : bodies) {
        auto runner = command(script("slow" + std::to_string(&body - bodies.data()), body), limits);
        EXPECT_EQ(failure(list(runner, std::nullopt)), "Shortcuts didn’t answer. Try again.") << body;
    }
}

TEST_F(ShortcutsCommandTest, TheStandInListsAndRunsTheShortcutsFolder) {
    const fs::path shortcuts = folder / "support" / "Shortcuts";
    script("support/Shortcuts/Lights off.sh", "echo ran > \"$0.ran\"");
    script("support/Shortcuts/Fail.sh", "echo 'Error: The lamp is gone.' >&2; exit 2");
    script("support/Shortcuts/Home/Garage.sh", "exit 0");
    folder.write("support/Shortcuts/Notes.txt", "not executable");
    auto runner = command(SHORTCUTS_PROGRAM);

    const auto all = list(runner, std::nullopt);
    ASSERT_TRUE(all && all->ok()) << failure(all);
    ASSERT_EQ((*all)->size(), 2u);
    EXPECT_EQ((**all)[0].name, "Fail");
    EXPECT_EQ((**all)[1].name, "Lights off");
    EXPECT_EQ((**all)[1].identifier, ShortcutFolder::identifier("Lights off.sh"));

    const auto home = list(runner, "Home");
    ASSERT_TRUE(home && home->ok());
    EXPECT_EQ((*home)->front().name, "Garage");
    EXPECT_EQ(failure(list(runner, "Attic")), "No folder named “Attic”.");
    EXPECT_EQ(failure(list(runner, "../support")), "No folder named “../support”.");

    EXPECT_EQ(failure(run(runner, (**all)[1])), "(succeeded)");
    EXPECT_TRUE(fs::exists(shortcuts / "Lights off.sh.ran"));
    EXPECT_EQ(failure(run(runner, (**all)[0])), "The lamp is gone.");
    EXPECT_EQ(failure(run(runner, {"Garage", std::nullopt})), "(succeeded)");
    EXPECT_EQ(failure(run(runner, {"-v", std::nullopt})), "No shortcut named “-v”.");
}

TEST(ShortcutFolderTest, IdentifiersStayWhileOtherFilesComeAndGo) {
    TempFolder folder;
    const auto make = [&folder](const std::string& name) {
        const fs::path path = folder.write(name, "#!/bin/sh\n");
        ::chmod(path.c_str(), 0755);
    };
    make("B.sh");
    make("a.sh");
    const auto before = ShortcutFolder::list(folder.path(), std::nullopt);
    ASSERT_TRUE(before.ok());
    make("C.sh");
    fs::rename(folder / "a.sh", folder / "A renamed.sh");
    const auto after = ShortcutFolder::list(folder.path(), std::nullopt);
    ASSERT_TRUE(after.ok());
    const auto identifierOf = [](const std::vector<ShortcutFile>& files, const std::string& name) {
        for (const auto& file : files)
            if (file.name == name) return file.identifier;
        return std::string();
    };
    EXPECT_EQ(identifierOf(*before, "B"), identifierOf(*after, "B"));
    EXPECT_NE(identifierOf(*before, "a"), identifierOf(*after, "A renamed"));
    EXPECT_EQ(ShortcutFolder::identifier("B.sh"), ShortcutFolder::identifier("B.sh"));
    EXPECT_EQ(ShortcutFolder::identifier("B.sh").size(), 36u);
    EXPECT_EQ(ShortcutFolder::identifier("B.sh")[14], '5') << "a name-based (version 5) UUID";
    EXPECT_TRUE(ShortcutFolder::list(folder / "missing", std::nullopt)->empty());
}

}  // namespace shortcuts_command_test
}  // namespace nimbril::testing
