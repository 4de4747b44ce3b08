#include "app/model/media_content.h"
#include "app/model/meter_content.h"
#include "app/model/progress_content.h"
#include "app/model/session_content.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace progress_time_content_test {

using testing::failure;
using testing::read;
using testing::written;

Stage stage(std::string name, VeskState state) { return Stage{std::move(name), state, {}, {}, {}, {}}; }

TEST(ProgressContent, EmptyObjectAndUncheckedValues) {
    auto empty = read("{}", readProgressContent);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, ProgressContent{});
    EXPECT_EQ(written(*empty, writeProgressContent), "{}");

    auto odd = read(R"({"fraction":1.7,"stepIndex":2.0,"stepCount":1})", readProgressContent);
    ASSERT_TRUE(odd.ok());
    EXPECT_EQ(odd->fraction, 1.7);
    EXPECT_EQ(odd->stepIndex, 2);

    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"stepIndex":2.5})", R"("stepIndex": Number 2.5 is not a 64-bit integer)"},
        {R"({"stages":[{"name":"a","state":"idle"},{"name":"b","state":"Running"}]})",
         R"("stages[1].state" can't be "Running")"},
        {R"({"stages":[{"state":"idle"}]})", R"(missing "stages[0].name")"},
        {R"({"stages":[{"name":"a"}]})", R"(missing "stages[0].state")"},
        {R"({"eta":"tomorrow"})", R"("eta": Invalid date tomorrow)"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readProgressContent), c.sentence);
}

TEST(ProgressContent, Pipeline) {
    ProgressContent progress;
    EXPECT_FALSE(progress.pipeline());
    progress.stages = std::vector<Stage>{stage("a", VeskState::Idle)};
    EXPECT_FALSE(progress.pipeline());
    progress.stages->push_back(stage("b", VeskState::Idle));
    EXPECT_EQ(progress.pipeline()->size(), 2u);
    for (int i = 0; i < 6; ++i) progress.stages->push_back(stage("s" + std::to_string(i), VeskState::Idle));
    EXPECT_EQ(progress.pipeline()->size(), 6u);
    EXPECT_EQ(progress.pipeline()->back().name, "s3");
    EXPECT_EQ(progress.stages->size(), 8u);
}

TEST(ProgressContent, CurrentStages) {
    for (VeskState state : kAllVeskStates) {
        const bool current = state == VeskState::Running || state == VeskState::Attention ||
                             state == VeskState::Stalled || state == VeskState::Failure;
        EXPECT_EQ(stage("x", state).isCurrent(), current) << rawValue(state);
    }
}

TEST(SessionContent, ReadingAndPausedStopwatch) {
    EXPECT_EQ(failure("{}", readSessionContent), R"(missing "startedAt")");
    auto minimal = read(R"({"startedAt":100})", readSessionContent);
    ASSERT_TRUE(minimal.ok());
    EXPECT_EQ(written(*minimal, writeSessionContent), R"({"startedAt":"1970-01-01T00:01:40Z"})");

    struct Case {
        std::optional<bool> showsSeconds;
        std::optional<double> endedAt;
        VeskState state;
        bool paused;
    } cases[] = {
        {true, 200, VeskState::Running, true},           {std::nullopt, 200, VeskState::Running, false},
        {false, 200, VeskState::Running, false},         {true, 200, VeskState::Success, false},
        {true, std::nullopt, VeskState::Running, false},
    };
    for (const Case& c : cases) {
        SessionContent session{100, c.endedAt, {}, c.showsSeconds};
        EXPECT_EQ(session.isPausedStopwatch(c.state), c.paused);
    }
}

TEST(CountdownContent, ElapsedFraction) {
    struct Case {
        std::optional<double> startedAt;
        double target;
        std::optional<double> pausedRemaining;
        double now;
        std::optional<double> fraction;
    } cases[] = {
        {1000, 1600, std::nullopt, 1150, 0.25},
        {1000, 1600, std::nullopt, 2000, 1.0},
        {1000, 1600, std::nullopt, 1000, 0.0},
        {1000, 1600, std::nullopt, 900, 0.0},
        {1000, 1600, 300, 5000, 0.5},
        {1000, 1600, 900, 1100, 0.0},
        {1000, 1600, -10, 1100, 1.0},
        {1600, 1600, std::nullopt, 1100, std::nullopt},
        {1700, 1600, std::nullopt, 1100, std::nullopt},
        {std::nullopt, 1600, std::nullopt, 1100, std::nullopt},
    };
    for (const Case& c : cases) {
        CountdownContent countdown{c.target, c.startedAt, c.pausedRemaining, {}, {}};
        EXPECT_EQ(countdown.elapsedFraction(c.now), c.fraction);
    }
    EXPECT_EQ(failure(R"({"startedAt":1})", readCountdownContent), R"(missing "target")");
    auto round =
        read(R"({"target":1600,"startedAt":1000,"pausedRemaining":12.5,"showsSeconds":true,"endsAtTarget":false})",
             readCountdownContent);
    EXPECT_EQ(*read(written(*round, writeCountdownContent), readCountdownContent), *round);
}

TEST(MediaContent, PositionAndReading) {
    MediaContent media;
    media.title = "Song";
    media.isPlaying = true;
    EXPECT_FALSE(media.position(100));
    media.duration = 35;
    EXPECT_FALSE(media.position(100)) << "no elapsed, no position";
    media.elapsed = 30;
    EXPECT_EQ(media.position(100), 30) << "playing without elapsedAt";
    media.elapsedAt = 90;
    EXPECT_EQ(media.position(100), 35) << "capped at the duration";
    media.duration.reset();
    EXPECT_EQ(media.position(100), 40);
    EXPECT_EQ(media.position(80), 20) << "no lower bound";
    media.isPlaying = false;
    EXPECT_EQ(media.position(1000), 30);

    EXPECT_EQ(failure(R"({"title":"x"})", readMediaContent), R"(missing "isPlaying")");
    EXPECT_EQ(failure(R"({"isPlaying":true})", readMediaContent), R"(missing "title")");
    EXPECT_EQ(failure(R"({"title":"x","isPlaying":true,"artwork":"a b"})", readMediaContent),
              R"("artwork": Invalid URL a b)");
}

TEST(MeterContent, LimitsLevelsAndRoundTrip) {
    nlohmann::json six = {{"meters", nlohmann::json::array()}};
    for (int i = 0; i < 6; ++i) six["meters"].push_back({{"label", std::to_string(i)}, {"fraction", 1.4}});
    auto meters = read(six.dump(), readMeterContent);
    ASSERT_TRUE(meters.ok());
    ASSERT_EQ(meters->meters.size(), 4u);
    EXPECT_EQ(meters->meters[3].label, "3");
    EXPECT_EQ(meters->meters[0].fraction, 1.4);
    EXPECT_TRUE(read(R"({"meters":[]})", readMeterContent).ok());

    six["meters"][5]["fraction"] = "full";
    EXPECT_EQ(failure(six.dump(), readMeterContent), R"("meters[5].fraction" should be a number)");

    for (const char* level : {"normal", "warning", "critical"})
        EXPECT_TRUE(read(nlohmann::json({{"meters", {{{"label", "a"}, {"fraction", 0}, {"level", level}}}}}).dump(),
                         readMeterContent)
                        .ok());
    for (const char* level : {"Warning", "loud"})
        EXPECT_EQ(failure(nlohmann::json({{"meters", {{{"label", "a"}, {"fraction", 0}, {"level", level}}}}}).dump(),
                          readMeterContent),
                  std::string(R"("meters[0].level" can't be ")") + level + "\"");

    MeterContent built;
    for (int i = 0; i < 6; ++i)
        built.meters.push_back(
            {"m" + std::to_string(i), 0.5, 100, TypedValue::number(1), TypedValue::number(2), MeterLevel::Warning});
    const std::string text = written(built, writeMeterContent);
    EXPECT_EQ(nlohmann::json::parse(text)["meters"].size(), 6u) << "writing never cuts";
}

}  // namespace progress_time_content_test
}  // namespace nimbril
