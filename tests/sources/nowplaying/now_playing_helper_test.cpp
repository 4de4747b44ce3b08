#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"
#include "app/sources/builtins/nowplaying/now_playing_helper.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace now_playing_helper_test {

constexpr const char* kTrackLine = R"({"event":"nowPlaying","state":1,"title":"Song"})"
                                   "\n";

// A helper's run as a script: "out <bytes>" prints, "exit <status>" ends the running child,
// "wait <seconds>" lets time pass.
void runScript(FakeChildProcessLauncher& launcher, ManualScheduler& scheduler, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        const auto space = step.find(' ');
        const std::string verb = step.substr(0, space), rest = step.substr(space + 1);
        if (verb == "out") launcher.last().output(rest);
        if (verb == "exit") launcher.last().exit(std::stoi(rest));
        if (verb == "wait") scheduler.advance(std::stod(rest));
    }
}

class NowPlayingHelperTest : public ::testing::Test {
protected:
    NowPlayingHelperTest() {
        helper = std::make_unique<NowPlayingHelper>(
            NowPlayingHelper::Setup{.launcher = fake,
                                    .scheduler = scheduler,
                                    .program = folder / "bin/nimbril-nowplaying",
                                    .artworkDirectory = folder / "Artwork",
                                    .sessionBus = std::string("unix:path=/run/bus"),
                                    .isExecutable = [this](const std::filesystem::path&) { return executable; }});
        helper->onEvent = [this](const NowPlayingEvent& event) {
            story.push_back(event.track ? "track " + event.track->title : "stopped");
        };
        helper->onUnavailable = [this](const std::string& reason) { story.push_back("unavailable " + reason); };
    }

    void play(const std::vector<std::string>& steps) { runScript(fake, scheduler, steps); }

    TempFolder folder;
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    FakeChildProcessLauncher fake;
    bool executable = true;
    std::unique_ptr<NowPlayingHelper> helper;
    std::vector<std::string> story;
};

TEST_F(NowPlayingHelperTest, StartsTheProgramWithItsFolderAndAFixedEnvironment) {
    helper->start();
    ASSERT_EQ(fake.childCount(), 1u);
    const ChildProcessRequest& request = fake.last().request();
    EXPECT_EQ(request.program, folder / "bin/nimbril-nowplaying");
    EXPECT_EQ(request.arguments, std::vector<std::string>{(folder / "Artwork").string()});
    const std::map<std::string, std::string> environment{
        {"PATH", "/usr/bin:/bin"}, {"LANG", "en_US.UTF-8"}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus"}};
    EXPECT_EQ(request.environment, environment);
    EXPECT_EQ(request.input, ChildProcessRequest::Input::nullDevice);
    EXPECT_EQ(request.errorOutput, ChildProcessRequest::ErrorOutput::discarded);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Artwork"));
    // The covers it keeps there say what the person listens to: the folder is theirs alone.
    EXPECT_EQ(std::filesystem::status(folder / "Artwork").permissions(), std::filesystem::perms::owner_all);
}

TEST_F(NowPlayingHelperTest, RunsFromTheirScripts) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        std::vector<std::string> story;
        int launches;
    };
    const std::string track = kTrackLine;
    const Case cases[] = {
        {"a line split over two reads gives one event",
         {"out {\"event\":\"nowPlaying\",\"sta", "out te\":2,\"title\":\"Split\"}\n"},
         {"track Split"},
         1},
        {"two lines in one read give two events in order",
         {"out " + track + "{\"event\":\"none\"}\n"},
         {"track Song", "stopped"},
         1},
        {"garbage then death gives up at the first exit",
         {"out \n", "out not json\n", "out {\"event\":\"what\"}\n", "exit 1", "wait 100"},
         {"unavailable The helper exited (1)"},
         1},
        {"an unavailable line is reported once; its exit adds nothing",
         {"out {\"event\":\"unavailable\",\"reason\":\"No session bus\"}\n", "exit 3", "wait 100"},
         {"unavailable No session bus"},
         1},
        {"exit 3 without a line gives up even after events",
         {"out " + track, "exit 3", "wait 100"},
         {"track Song", "unavailable The helper exited (3)"},
         1},
        {"restarts after 2 s", {"out " + track, "exit 1", "wait 1.9"}, {"track Song"}, 1},
        {"the second restart in a row waits 4 s",
         {"out " + track, "exit 1", "wait 2", "exit 1", "wait 3.9"},
         {"track Song"},
         2},
        {"a delivered line makes the next pause 2 s again",
         {"out " + track, "exit 1", "wait 2", "exit 1", "wait 4", "out " + track, "exit 1", "wait 2"},
         {"track Song", "track Song"},
         4},
        {"the sixth exit in a row gives up",
         {"out " + track, "exit 1", "wait 2", "exit 1", "wait 4", "exit 1", "wait 8", "exit 1", "wait 16", "exit 1",
          "wait 32", "exit 9", "wait 100"},
         {"track Song", "unavailable The helper exited (9)"},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeChildProcessLauncher launcher;
        story.clear();
        NowPlayingHelper run(
            NowPlayingHelper::Setup{.launcher = launcher,
                                    .scheduler = scheduler,
                                    .program = folder / "helper",
                                    .artworkDirectory = folder / "Artwork",
                                    .isExecutable = [](const std::filesystem::path&) { return true; }});
        run.onEvent = helper->onEvent;
        run.onUnavailable = helper->onUnavailable;
        run.start();
        runScript(launcher, scheduler, c.script);
        EXPECT_EQ(story, c.story);
        EXPECT_EQ(launcher.launchAttempts(), c.launches);
    }
}

TEST_F(NowPlayingHelperTest, StopDuringAPauseStartsNothing) {
    helper->start();
    play({"out " + std::string(kTrackLine), "exit 1"});
    EXPECT_TRUE(helper->isRestartPending());
    helper->stop();
    scheduler.advance(60);
    EXPECT_EQ(fake.launchAttempts(), 1);
    EXPECT_EQ(story, std::vector<std::string>{"track Song"});
}

TEST_F(NowPlayingHelperTest, StopEndsTheRunningProgram) {
    helper->start();
    helper->stop();
    EXPECT_TRUE(fake.last().wasTerminated());
    EXPECT_FALSE(helper->isRunning());
}

TEST_F(NowPlayingHelperTest, AMissingProgramOrAFailedLaunchIsReported) {
    executable = false;
    helper->start();
    EXPECT_EQ(fake.launchAttempts(), 0);
    executable = true;
    fake.setLaunchFailure("no such file");
    helper->start();
    EXPECT_EQ(story, (std::vector<std::string>{"unavailable nimbril-nowplaying is missing",
                                               "unavailable The helper couldn’t start"}));
    EXPECT_FALSE(helper->isRestartPending());
}

// Keeps every child's handlers, so a test can deliver the late reports of an earlier child.
class LateReportLauncher final : public ChildProcessLauncher {
public:
    ChildLaunch launch(const ChildProcessRequest& request, ChildProcessHandlers handlers) override {
        handlersOfEach.push_back(handlers);
        return inner.launch(request, std::move(handlers));
    }
    FakeChildProcessLauncher inner;
    std::vector<ChildProcessHandlers> handlersOfEach;
};

TEST(NowPlayingHelperLateReports, AnEarlierChildsExitAndOutputAreIgnored) {
    TempFolder folder;
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    LateReportLauncher launcher;
    std::vector<std::string> story;
    NowPlayingHelper helper(NowPlayingHelper::Setup{.launcher = launcher,
                                                    .scheduler = scheduler,
                                                    .program = folder / "helper",
                                                    .artworkDirectory = folder / "Artwork",
                                                    .isExecutable = [](const std::filesystem::path&) { return true; }});
    helper.onEvent = [&](const NowPlayingEvent& event) { story.push_back(event.track ? event.track->title : "-"); };
    helper.onUnavailable = [&](const std::string& reason) { story.push_back(reason); };
    helper.start();
    helper.stop();
    helper.start();
    ASSERT_EQ(launcher.handlersOfEach.size(), 2u);

    launcher.handlersOfEach[0].standardOutput(kTrackLine);
    launcher.handlersOfEach[0].exited(1);
    EXPECT_TRUE(story.empty());
    EXPECT_TRUE(helper.isRunning());
    EXPECT_FALSE(helper.isRestartPending());

    launcher.inner.last().output(kTrackLine);
    EXPECT_EQ(story, std::vector<std::string>{"Song"});
}

}  // namespace now_playing_helper_test
}  // namespace nimbril::testing
