// The teleprompter over a hand-driven clock: rates, the rolling state's offset, pauses and
// changes of rate without jumps, the finished test, the controls, the hold and the tool's form.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/calls/teleprompter_surface_model.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/tool_session.h"

namespace nimbril {
namespace prompter_test {

using Speed = TeleprompterTool::Speed;
using Size = TeleprompterTool::Size;

TEST(TeleprompterTool, RatesFollowTheTextSize) {
    struct Case {
        Speed speed;
        Size size;
        double rate;
    };
    const Case cases[] = {
        {Speed::slow, Size::small, 16.5},        {Speed::medium, Size::small, 22.5},
        {Speed::fast, Size::small, 30},          {Speed::slow, Size::medium, 22},
        {Speed::medium, Size::medium, 30},       {Speed::fast, Size::medium, 40},
        {Speed::slow, Size::large, 88.0 / 3.0},  {Speed::medium, Size::large, 40},
        {Speed::fast, Size::large, 160.0 / 3.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TeleprompterTool::rate(c.speed, c.size), c.rate)
            << TeleprompterTool::rawValue(c.speed) << " " << TeleprompterTool::rawValue(c.size);
    EXPECT_DOUBLE_EQ(TeleprompterTool::fontSize(Size::small), 18);
    EXPECT_DOUBLE_EQ(TeleprompterTool::lineSpacing(Size::medium), 7.2);
    EXPECT_DOUBLE_EQ(TeleprompterTool::lineSpacing(Size::large), 9.6);
}

TEST(TeleprompterTool, ReadsItsChoicesAndTakesMediumForAnythingElse) {
    struct Case {
        const char* name;
        std::optional<ToolValue> speed;
        std::optional<ToolValue> size;
        Speed expectedSpeed;
        Size expectedSize;
    };
    const Case cases[] = {
        {"chosen", ToolValue::choice("fast"), ToolValue::choice("small"), Speed::fast, Size::small},
        {"missing", std::nullopt, std::nullopt, Speed::medium, Size::medium},
        {"unknown", ToolValue::choice("ludicrous"), ToolValue::choice("Large"), Speed::medium, Size::medium},
        {"not a choice", ToolValue::text("fast"), ToolValue::number(32), Speed::medium, Size::medium},
    };
    for (const Case& c : cases) {
        ToolValues values;
        if (c.speed) values.values.emplace("speed", *c.speed);
        if (c.size) values.values.emplace("size", *c.size);
        EXPECT_EQ(TeleprompterTool::speed(values), c.expectedSpeed) << c.name;
        EXPECT_EQ(TeleprompterTool::size(values), c.expectedSize) << c.name;
    }
}

TEST(TeleprompterTool, DeclaresItsForm) {
    const ToolDescriptor d = TeleprompterTool::declaration();
    EXPECT_EQ(d.id, "tool.teleprompter");
    EXPECT_EQ(d.title, "Prompter");
    EXPECT_EQ(d.category, ToolCategory::video);
    EXPECT_FALSE(d.live);
    ASSERT_EQ(d.fields.size(), 3u);
    EXPECT_EQ(d.fields[0].id, "script");
    EXPECT_EQ(d.fields[0].kind, (ToolFieldKind{ToolFieldKind::Code{"prose"}}));
    EXPECT_EQ(d.fields[0].remember, true);
    const auto* speeds = d.fields[1].kind.as<ToolFieldKind::Choice>();
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(speeds->options, (std::vector<ToolOption>{{"slow", "Slow"}, {"medium", "Medium"}, {"fast", "Fast"}}));
    const auto* sizes = d.fields[2].kind.as<ToolFieldKind::Choice>();
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->options, (std::vector<ToolOption>{{"small", "Small"}, {"medium", "Medium"}, {"large", "Large"}}));
    EXPECT_EQ(d.fields[2].label, "Text");
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].id, "start");
    EXPECT_EQ(d.actions[0].icon, "play.fill");
}

class PrompterTest : public ::testing::Test {
protected:
    ManualClock clock{1000};
    ManualScheduler scheduler{clock};
    MemoryDefaultsStore defaults;
    Prompter prompter{clock};
    std::vector<bool> holds;

    Result<std::vector<ToolBlock>, ToolError> start(TeleprompterTool& tool, const std::string& script) {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run("start", ToolValues{{{"script", ToolValue::text(script)}}}, RunContext{},
                 [&answer](Result<std::vector<ToolBlock>, ToolError> result) { answer = std::move(result); });
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(ToolError::failed("no answer"));
    }

    std::unique_ptr<TeleprompterSurfaceModel> surface(Speed speed = Speed::medium, Size size = Size::medium) {
        TeleprompterSurfaceModel::Hooks hooks;
        hooks.holdOpen = [this](bool hold) { holds.push_back(hold); };
        return std::make_unique<TeleprompterSurfaceModel>(prompter, clock, "Hello", speed, size, std::move(hooks));
    }
};

TEST_F(PrompterTest, ABlankScriptFailsAndLeavesThePrompterAlone) {
    TeleprompterTool tool(prompter);
    prompter.showPaused(12);
    for (const char* script : {"", "  \n\t \n"}) {
        const auto answer = start(tool, script);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().description(), "Paste or type your script first.");
        EXPECT_DOUBLE_EQ(prompter.rolled(), 12);
        EXPECT_FALSE(prompter.isRolling());
    }
    const auto answer = start(tool, "  Good evening.\n");
    ASSERT_TRUE(answer.ok());
    EXPECT_TRUE(answer->empty());
    EXPECT_TRUE(prompter.isShowing());
    EXPECT_EQ(prompter.rollingSince(), 1000);
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now(), 30), 0) << "Start rolls from the top";
}

TEST_F(PrompterTest, TheSurfaceStandsInForTheFormWhileThePrompterShows) {
    auto tool = std::make_shared<TeleprompterTool>(prompter);
    auto session = ToolSession::make(tool, {scheduler, &defaults, {}});
    EXPECT_EQ(tool->surface(*session), std::nullopt);
    prompter.begin();
    EXPECT_EQ(tool->surface(*session), ToolSurface::teleprompter);
    prompter.edit();
    EXPECT_EQ(tool->surface(*session), std::nullopt);

    MirrorTool mirror;
    auto mirrorSession = ToolSession::make(std::make_shared<MirrorTool>(), {scheduler, &defaults, {}});
    EXPECT_EQ(mirror.surface(*mirrorSession), ToolSurface::mirror) << "the mirror always has its surface";
}

TEST_F(PrompterTest, OffsetCountsFromTheStartAndNeverBackwards) {
    prompter.begin();
    struct Case {
        double at;
        double offset;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{1000, 0}, {1002, 60}, {1010.5, 315}, {999, 0}, {nan, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(prompter.offset(c.at, 30), c.offset) << c.at;
}

TEST_F(PrompterTest, ShowPausedAtFortyPutsTheFirstLineJustAboveTheTop) {
    prompter.begin();
    clock.advance(3);
    prompter.showPaused(40);
    EXPECT_TRUE(prompter.isShowing());
    EXPECT_FALSE(prompter.isRolling());
    auto model = surface();
    const double offset = model->frame(clock.now() + 50);
    EXPECT_DOUBLE_EQ(offset, 40) << "paused, time moves nothing";
    EXPECT_DOUBLE_EQ(model->textShift(offset), 2.5) << "moved up 2.5 points past the top";
    EXPECT_DOUBLE_EQ(model->textShift(0), -37.5) << "at the top the first line starts 37.5 points down";
}

TEST_F(PrompterTest, PausingFoldsTheDistanceInAndResumingOnlyStartsTheClock) {
    prompter.begin();
    clock.advance(2);
    prompter.pause(30);
    EXPECT_DOUBLE_EQ(prompter.rolled(), 60);
    clock.advance(100);
    prompter.pause(30);
    EXPECT_DOUBLE_EQ(prompter.rolled(), 60) << "a pause while paused changes nothing";
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now(), 30), 60);
    prompter.resume();
    clock.advance(1);
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now(), 30), 90);
}

TEST_F(PrompterTest, ASizeChangeWhileRollingGoesOnFromTheSamePlaceAtTheNewRate) {
    prompter.begin();
    auto model = surface();
    clock.advance(2);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 60);
    model->chooseSize("large");
    EXPECT_EQ(model->size(), Size::large);
    EXPECT_DOUBLE_EQ(model->rate(), 40);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 60) << "no jump";
    clock.advance(1);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 100);
}

TEST_F(PrompterTest, ASpeedChangeWhilePausedMovesNothingAndAppliesFromTheResume) {
    prompter.begin();
    auto model = surface();
    clock.advance(2);
    model->togglePlay();
    EXPECT_FALSE(model->isRolling());
    model->chooseSpeed("fast");
    EXPECT_DOUBLE_EQ(prompter.rolled(), 60);
    EXPECT_DOUBLE_EQ(model->frame(clock.now() + 5), 60);
    model->togglePlay();
    clock.advance(1);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 100);
    model->chooseSpeed("warp");
    EXPECT_EQ(model->speed(), Speed::fast) << "an unknown choice is ignored";
}

TEST_F(PrompterTest, TheRollPausesWhenTheScriptFinishesAndOnlyAfterItWasUnfinishedAgain) {
    prompter.begin();
    auto model = surface();
    model->setScriptHeight(90);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 0);
    clock.advance(2);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 60);
    EXPECT_TRUE(model->isRolling());
    clock.advance(1.5);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 105);
    EXPECT_FALSE(model->isRolling()) << "finished: the roll pauses by itself";
    EXPECT_DOUBLE_EQ(prompter.rolled(), 105);
    // A tap rolls on past the end; it does not pause again while still finished.
    model->togglePlay();
    clock.advance(10);
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 405);
    EXPECT_TRUE(model->isRolling());
    // From the top makes it unfinished; reaching the end again pauses again.
    model->fromTheTop();
    EXPECT_TRUE(model->isRolling());
    EXPECT_DOUBLE_EQ(model->frame(clock.now()), 0);
    clock.advance(3);
    model->frame(clock.now());
    EXPECT_FALSE(model->isRolling());
}

TEST_F(PrompterTest, FinishedNeedsAMeasuredScriptAndItsFirstReadingIsNoChange) {
    struct Case {
        double offset;
        double height;
        bool finished;
    };
    const Case cases[] = {{0, 0, false}, {500, 0, false}, {89.9, 90, false}, {90, 90, true}, {91, 90, true}};
    for (const Case& c : cases)
        EXPECT_EQ(TeleprompterSurfaceModel::isFinished(c.offset, c.height), c.finished) << c.offset << " " << c.height;

    prompter.showPaused(200);
    prompter.resume();
    auto model = surface();
    model->setScriptHeight(90);
    model->frame(clock.now());
    EXPECT_TRUE(model->isRolling()) << "already past the end when first drawn: no change, no pause";
}

TEST_F(PrompterTest, DisappearingPausesWhereItStandsAndReleasesTheHold) {
    prompter.begin();
    auto model = surface();
    model->appear();
    model->appear();
    EXPECT_EQ(holds, std::vector<bool>{true}) << "one hold, however often it appears";
    clock.advance(4);
    model->disappear();
    EXPECT_EQ(holds, (std::vector<bool>{true, false}));
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_DOUBLE_EQ(prompter.rolled(), 120);
    EXPECT_TRUE(prompter.isShowing()) << "reopening the tool shows the paused surface there";
    model.reset();
    EXPECT_EQ(holds, (std::vector<bool>{true, false})) << "nothing more to release";

    auto dropped = surface();
    dropped->appear();
    dropped.reset();
    EXPECT_EQ(holds, (std::vector<bool>{true, false, true, false})) << "a surface's end lets the notch go";
}

TEST_F(PrompterTest, EditGoesBackToTheFormAndTheNextStartBeginsAtZero) {
    TeleprompterTool tool(prompter);
    ASSERT_TRUE(start(tool, "Line").ok());
    auto model = surface();
    clock.advance(2);
    model->togglePlay();
    model->editScript();
    EXPECT_FALSE(prompter.isShowing());
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_DOUBLE_EQ(prompter.rolled(), 60) << "the place is kept";
    clock.advance(5);
    ASSERT_TRUE(start(tool, "Line").ok());
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now(), 30), 0);
}

TEST_F(PrompterTest, FromTheTopKeepsRollingOrStaysPausedAtZero) {
    prompter.begin();
    clock.advance(2);
    prompter.restart();
    EXPECT_TRUE(prompter.isRolling());
    EXPECT_EQ(prompter.rollingSince(), clock.now());
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now(), 30), 0);
    clock.advance(2);
    prompter.pause(30);
    prompter.restart();
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_DOUBLE_EQ(prompter.offset(clock.now() + 9, 30), 0);
}

TEST_F(PrompterTest, PlayGlyphFollowsTheState) {
    prompter.begin();
    auto model = surface();
    EXPECT_EQ(model->playSymbol(), "pause.fill");
    EXPECT_EQ(model->playLabel(), "Pause");
    model->togglePlay();
    EXPECT_EQ(model->playSymbol(), "play.fill");
    EXPECT_EQ(model->playLabel(), "Roll");
}

TEST_F(PrompterTest, SettingAFieldToItsValueTellsNobody) {
    int changes = 0;
    const Subscription watching = prompter.subscribe([&changes] { ++changes; });
    prompter.setShowing(false);
    prompter.setRollingSince(std::nullopt);
    prompter.pause(30);
    EXPECT_EQ(changes, 0);
    prompter.begin();
    EXPECT_GT(changes, 0);
}

TEST_F(PrompterTest, ChoosingOnTheSurfaceWritesTheSessionWithoutRevisionSavingOrRun) {
    auto tool = std::make_shared<TeleprompterTool>(prompter);
    auto session = ToolSession::make(tool, {scheduler, &defaults, {}});
    ToolValues values = session->values();
    values.values.insert_or_assign("script", ToolValue::text("Hello"));
    session->setValues(values);
    prompter.begin();
    TeleprompterSurfaceModel::Hooks hooks;
    hooks.setSpeed = [&session](Speed speed) { TeleprompterTool::setSpeed(*session, speed); };
    hooks.setSize = [&session](Size size) { TeleprompterTool::setSize(*session, size); };
    TeleprompterSurfaceModel model(prompter, clock, TeleprompterTool::script(session->values()),
                                   TeleprompterTool::speed(session->values()),
                                   TeleprompterTool::size(session->values()), std::move(hooks));
    const std::int64_t generation = session->generation();
    model.chooseSpeed("slow");
    model.chooseSize("large");
    EXPECT_EQ(TeleprompterTool::speed(session->values()), Speed::slow);
    EXPECT_EQ(TeleprompterTool::size(session->values()), Size::large);
    EXPECT_EQ(TeleprompterTool::script(session->values()), "Hello");
    EXPECT_EQ(defaults.stringValue("tool.options.tool.teleprompter"), std::nullopt) << "nothing remembered";
    scheduler.advance(5);
    EXPECT_EQ(session->generation(), generation) << "nothing runs";
    EXPECT_TRUE(prompter.isRolling());
}

}  // namespace prompter_test
}  // namespace nimbril
