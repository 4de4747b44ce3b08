// The mirror's camera state over scripted cameras: starting, late and failed answers, releasing,
// the message table and what the surface's appearance and button do.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/platform/camera/scripted_cameras.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/mirror_message.h"
#include "app/tools/calls/mirror_surface_model.h"
#include "app/tools/calls/mirror_tool.h"

namespace nimbril {
namespace mirror_camera_test {

class MirrorCameraTest : public ::testing::Test {
protected:
    ScriptedCameras cameras;
    std::optional<MirrorCamera> camera{std::in_place, cameras};
    std::vector<bool> steps;

    MirrorSurfaceModel surface(bool isStaticRender = false) {
        return MirrorSurfaceModel(
            *camera, cameras, [this](bool aside) { steps.push_back(aside); }, isStaticRender);
    }
};

TEST_F(MirrorCameraTest, AStartMakesOneFeedAndASecondStartLeavesItAlone) {
    int changes = 0;
    const Subscription watching = camera->subscribe([&changes] { ++changes; });
    camera->start();
    ASSERT_EQ(cameras.feeds.size(), 1u);
    EXPECT_EQ(camera->feed(), cameras.feeds[0]);
    EXPECT_EQ(cameras.feeds[0]->starts, 1);
    EXPECT_EQ(changes, 1);
    camera->start();
    EXPECT_EQ(cameras.feeds.size(), 1u) << "a start while one is under way does nothing";
    EXPECT_EQ(cameras.feeds[0]->starts, 1);
    EXPECT_EQ(changes, 1) << "nothing changed";
    ASSERT_TRUE(cameras.feeds[0]->finishStart(true));
    EXPECT_FALSE(camera->failed());
    EXPECT_TRUE(cameras.cameraInUse());
}

TEST_F(MirrorCameraTest, AFailedStartStopsItsFeedAndForgetsIt) {
    camera->start();
    ASSERT_TRUE(cameras.feeds[0]->finishStart(false));
    EXPECT_TRUE(camera->failed());
    EXPECT_EQ(camera->feed(), nullptr);
    EXPECT_EQ(cameras.feeds[0]->stops, 1);
    EXPECT_FALSE(cameras.cameraInUse());
    // Trying again clears the failure and starts a new feed.
    camera->start();
    EXPECT_FALSE(camera->failed());
    ASSERT_EQ(cameras.feeds.size(), 2u);
    EXPECT_EQ(camera->feed(), cameras.feeds[1]);
}

TEST_F(MirrorCameraTest, AReleasedFeedsLateAnswerIsIgnored) {
    struct Case {
        const char* name;
        bool lateResult;
    };
    for (const Case c : {Case{"late success", true}, Case{"late failure", false}}) {
        ScriptedCameras fresh;
        MirrorCamera state(fresh);
        state.start();
        state.release();
        ASSERT_EQ(fresh.feeds.size(), 1u);
        EXPECT_EQ(fresh.feeds[0]->stops, 1) << c.name << ": the stop is asked at once, ordered after the start";
        EXPECT_EQ(state.feed(), nullptr);
        ASSERT_TRUE(fresh.feeds[0]->finishStart(c.lateResult));
        EXPECT_FALSE(state.failed()) << c.name;
        EXPECT_EQ(state.feed(), nullptr) << c.name;
        EXPECT_FALSE(fresh.cameraInUse()) << c.name << ": the stop wins over the late start";
    }
}

TEST_F(MirrorCameraTest, AReplacedFeedsLateFailureDoesNotMarkTheNewOne) {
    camera->start();
    camera->release();
    camera->start();
    ASSERT_EQ(cameras.feeds.size(), 2u);
    ASSERT_TRUE(cameras.feeds[0]->finishStart(false));
    EXPECT_FALSE(camera->failed());
    EXPECT_EQ(camera->feed(), cameras.feeds[1]);
    EXPECT_EQ(cameras.feeds[1]->stops, 0);
}

TEST_F(MirrorCameraTest, ReleasingKeepsTheFailureAndTheEndOfTheStateReleasesTheCamera) {
    camera->start();
    ASSERT_TRUE(cameras.feeds[0]->finishStart(false));
    camera->release();
    EXPECT_TRUE(camera->failed()) << "disappearing leaves the failure as it is";

    camera->start();
    ASSERT_TRUE(cameras.feeds[1]->finishStart(true));
    EXPECT_TRUE(cameras.cameraInUse());
    camera.reset();
    EXPECT_FALSE(cameras.cameraInUse()) << "the state's end stops its feed";
}

TEST_F(MirrorCameraTest, AnAnswerAfterTheStateEndedReachesNothing) {
    camera->start();
    std::shared_ptr<ScriptedCameraFeed> feed = cameras.feeds[0];
    camera.reset();
    EXPECT_EQ(feed->stops, 1);
    EXPECT_TRUE(feed->finishStart(false));
}

TEST(MirrorMessage, FirstRowThatHolds) {
    using A = CameraAccess;
    using B = MirrorMessage::Button;
    struct Case {
        A access;
        bool failed;
        bool still;
        std::optional<MirrorMessage> shown;
    };
    const MirrorMessage failed{"The camera didn’t start. Another app may be using it.", B::tryAgain};
    const MirrorMessage ask{"See yourself as the call will, before it starts.", B::allowCamera};
    const MirrorMessage managed{"This computer’s administrator manages camera access.", B::none};
    const MirrorMessage off{"Camera access is off for Nimbril.", B::none};
    const Case cases[] = {
        {A::authorized, false, false, std::nullopt},
        {A::authorized, true, false, failed},
        {A::denied, true, false, failed},
        {A::authorized, true, true, failed},
        {A::notDetermined, false, false, ask},
        {A::notDetermined, false, true, ask},
        {A::restricted, false, false, managed},
        {A::denied, false, false, off},
        {A::denied, false, true, off},
        {A::authorized, false, true, off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mirrorMessage(c.access, c.failed, c.still), c.shown)
            << int(c.access) << " failed " << c.failed << " still " << c.still;
    EXPECT_EQ(failed.buttonTitle(), "Try Again");
    EXPECT_EQ(ask.buttonTitle(), "Allow Camera");
    EXPECT_EQ(off.buttonTitle(), "");
}

TEST_F(MirrorCameraTest, AppearingStartsOnlyWithAccessInALiveNotch) {
    struct Case {
        CameraAccess access;
        bool still;
        bool starts;
    };
    const Case cases[] = {
        {CameraAccess::authorized, false, true},     {CameraAccess::authorized, true, false},
        {CameraAccess::notDetermined, false, false}, {CameraAccess::restricted, false, false},
        {CameraAccess::denied, false, false},        {CameraAccess::denied, true, false},
    };
    for (const Case& c : cases) {
        ScriptedCameras fresh;
        fresh.accessNow = c.access;
        MirrorCamera state(fresh);
        MirrorSurfaceModel model(state, fresh, {}, c.still);
        model.appear();
        EXPECT_EQ(fresh.feeds.size(), c.starts ? 1u : 0u) << int(c.access) << " still " << c.still;
        EXPECT_EQ(model.access(), c.access);
        EXPECT_EQ(model.showsPicture(), c.starts);
    }
}

TEST_F(MirrorCameraTest, DisappearingStopsAndForgetsAndTheNextAppearanceStartsAfresh) {
    {
        MirrorSurfaceModel model = surface();
        model.appear();
        ASSERT_TRUE(cameras.feeds[0]->finishStart(false));
        EXPECT_TRUE(model.message().has_value());
        EXPECT_EQ(model.message()->button, MirrorMessage::Button::tryAgain);
        model.disappear();
        EXPECT_TRUE(camera->failed());
    }
    // Reopened without "Try Again": the appearance starts again and clears the failure.
    MirrorSurfaceModel model = surface();
    model.appear();
    EXPECT_FALSE(camera->failed());
    ASSERT_EQ(cameras.feeds.size(), 2u);
    ASSERT_TRUE(cameras.feeds[1]->finishStart(true));
    EXPECT_TRUE(model.showsPicture());
    model.disappear();
    EXPECT_EQ(camera->feed(), nullptr);
    EXPECT_FALSE(cameras.cameraInUse());
}

TEST_F(MirrorCameraTest, TryAgainStartsANewFeed) {
    MirrorSurfaceModel model = surface();
    model.appear();
    ASSERT_TRUE(cameras.feeds[0]->finishStart(false));
    model.pressButton();
    EXPECT_FALSE(camera->failed());
    ASSERT_EQ(cameras.feeds.size(), 2u);
    EXPECT_EQ(camera->feed(), cameras.feeds[1]);
}

TEST_F(MirrorCameraTest, ClosingTheSurfaceWhileItStartsReleasesTheCamera) {
    {
        MirrorSurfaceModel model = surface();
        model.appear();
        // The surface goes without a word: its end still gives the camera back.
    }
    EXPECT_EQ(cameras.feeds[0]->stops, 1);
    ASSERT_TRUE(cameras.feeds[0]->finishStart(true));
    EXPECT_FALSE(camera->failed()) << "the late result of a forgotten feed changes nothing";
    EXPECT_FALSE(cameras.cameraInUse());
}

TEST_F(MirrorCameraTest, AllowCameraStepsAsideUntilTheAnswerWhateverItIs) {
    for (const bool granted : {true, false}) {
        steps.clear();
        cameras.accessRequests.clear();
        cameras.accessNow = CameraAccess::notDetermined;
        std::optional<MirrorSurfaceModel> model;
        model.emplace(*camera, cameras, [this](bool aside) { steps.push_back(aside); });
        model->appear();
        ASSERT_TRUE(model->message().has_value());
        EXPECT_EQ(model->message()->button, MirrorMessage::Button::allowCamera);
        model->pressButton();
        EXPECT_EQ(steps, std::vector<bool>{true});
        ASSERT_EQ(cameras.accessRequests.size(), 1u);
        // The surface goes while the prompt is up; the notch still comes back.
        model.reset();
        cameras.accessRequests[0](granted);
        EXPECT_EQ(steps, (std::vector<bool>{true, false})) << "granted " << granted;
    }
    EXPECT_TRUE(cameras.feeds.empty()) << "asking starts nothing; the next appearance reads the answer";
}

TEST(MirrorTool, RunsToNothingAndAlwaysHasItsSurface) {
    MirrorTool tool;
    EXPECT_EQ(tool.descriptor().id, "tool.mirror");
    EXPECT_EQ(tool.descriptor().title, "Mirror");
    EXPECT_EQ(tool.descriptor().icon, "person.crop.square");
    EXPECT_EQ(tool.descriptor().category, ToolCategory::video);
    EXPECT_FALSE(tool.descriptor().live);
    EXPECT_TRUE(tool.descriptor().fields.empty());
    EXPECT_TRUE(tool.descriptor().actions.empty());
    bool answered = false;
    tool.run("anything", ToolValues{{{"x", ToolValue::text("y")}}}, RunContext{},
             [&answered](Result<std::vector<ToolBlock>, ToolError> result) {
                 answered = true;
                 ASSERT_TRUE(result.ok());
                 EXPECT_TRUE(result->empty());
             });
    EXPECT_TRUE(answered);
}

}  // namespace mirror_camera_test
}  // namespace nimbril
