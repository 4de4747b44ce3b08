// Programs that go on by themselves start on a worker, away from the main thread; the answer
// comes back to it, and the first of several that starts is the one.

#include "app/platform/process/qt_program_starter.h"
#include "app/platform/scheduling/qt_background_work.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace nimbril::testing {
namespace qt_program_starter_test {

TEST(QtProgramStarterTest, TheFirstProgramThatStartsRunsDetachedAndTheAnswerComesBack) {
    ensureCoreApplication();
    TempFolder temp;
    const auto script = temp.write("bin/touch-it", "#!/bin/sh\necho \"$1\" > \"$2\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    QtBackgroundWork background;
    QtProgramStarter starter(background);
    struct Case {
        std::vector<ProgramStarter::Program> programs;
        bool started;
    };
    const std::string mark = (temp / "mark").string();
    const Case cases[] = {
        {{{(temp / "missing").string(), {}}, {script.string(), {"first", mark}}}, true},
        {{{(temp / "missing").string(), {}}}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(mark);
        std::optional<bool> answer;
        starter.startFirst(c.programs, [&](bool started) { answer = started; });
        ASSERT_TRUE(runEvents(20, [&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.started);
        if (c.started) {
            ASSERT_TRUE(runEvents(20, [&] { return readText(mark) == "first\n"; })) << "its arguments, one each";
        }
    }
    // No one to tell: nothing comes back, and nothing fails.
    starter.startFirst({{(temp / "missing").string(), {}}}, nullptr);
    runEvents(0.5);
}

}  // namespace qt_program_starter_test
}  // namespace nimbril::testing
