#include <cmath>

#include "app/model/score_content.h"
#include "app/model/stat_content.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace stat_score_content_test {

using testing::failure;
using testing::read;
using testing::written;

TEST(StatContent, SeriesKeepsTheLast48) {
    nlohmann::json fifty = {{"value", 1}, {"series", nlohmann::json::array()}};
    for (int i = 0; i < 50; ++i) fifty["series"].push_back(i);
    auto stat = read(fifty.dump(), readStatContent);
    ASSERT_TRUE(stat.ok());
    ASSERT_EQ(stat->series->size(), 48u);
    EXPECT_EQ(stat->series->front(), 2);
    EXPECT_EQ(stat->series->back(), 49);

    fifty["series"].erase(0);
    fifty["series"].erase(0);
    EXPECT_EQ(read(fifty.dump(), readStatContent)->series->size(), 48u);

    StatContent built{TypedValue::number(1), {}, std::vector<double>(60, 1.0), {}, {}};
    auto again = read(written(built, writeStatContent), readStatContent);
    EXPECT_EQ(again->series->size(), 48u) << "the writer keeps every value; only reading cuts";
}

TEST(StatContent, DeltaAndTrend) {
    struct Case {
        TypedValue value;
        std::optional<TypedValue> reference;
        std::optional<double> delta;
        std::optional<Trend> trend;
    } cases[] = {
        {TypedValue::number(10), TypedValue::number(4), 6, Trend::Up},
        {TypedValue::number(1), TypedValue::number(1.5), -0.5, Trend::Down},
        {TypedValue::number(3), TypedValue::number(3), 0, Trend::Flat},
        {TypedValue::currency(5, "EUR"), TypedValue::percent(2), 3, Trend::Up},
        {TypedValue::date(1000), TypedValue::date(400), 600, Trend::Up},
        {TypedValue::text("12"), TypedValue::number(4), std::nullopt, std::nullopt},
        {TypedValue::number(12), std::nullopt, std::nullopt, std::nullopt},
        {TypedValue::number(12), TypedValue::clock(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        StatContent stat{c.value, c.reference, {}, {}, {}};
        EXPECT_EQ(stat.delta(), c.delta);
        EXPECT_EQ(stat.trend(), c.trend);
    }
    StatContent nan{TypedValue::number(std::nan("")), TypedValue::number(1), {}, {}, {}};
    EXPECT_EQ(nan.trend(), Trend::Flat);
}

TEST(StatContent, FailuresAndRoundTrip) {
    EXPECT_EQ(failure(R"({"series":[1]})", readStatContent), R"(missing "value")");
    EXPECT_EQ(failure(R"({"value":1,"upIsGood":1})", readStatContent), R"("upIsGood" should be true or false)");
    auto stat = read(
        R"({"value":{"type":"percent","value":0.5},"reference":0.25,"period":"Week","upIsGood":false,"series":[1,2]})",
        readStatContent);
    ASSERT_TRUE(stat.ok());
    EXPECT_EQ(written(*stat, writeStatContent),
              R"({"period":"Week","reference":{"type":"number","value":0.25},"series":[1,2],"upIsGood":false,)"
              R"("value":{"type":"percent","value":0.5}})");
}

TEST(ScoreContent, ScoreText) {
    struct Case {
        double score;
        const char* text;
    } cases[] = {
        {21, "21"},
        {21.0, "21"},
        {1e3, "1000"},
        {-0.0, "0"},
        {-3, "-3"},
        {21.5, "21.5"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {0.0001, "0.0001"},
        {0.00005, "5e-05"},
        {-0.00005, "-5e-05"},
        {1e19, "1e+19"},
        {-1e19, "-1e+19"},
        {9223372036854775807.0, "9.223372036854776e+18"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {123456.789, "123456.789"},
    };
    for (const Case& c : cases) EXPECT_EQ(scoreText(c.score), c.text) << c.score;
}

TEST(ScoreContent, ScoresMayBeNumbersOrText) {
    auto score = read(R"({"sides":[{"name":"A","score":21},{"name":"B","score":21.5,"short":"BB","active":true},
                                    {"name":"C","score":"21-17"},{"name":"D","score":1e19}],"period":"Q4","clock":"2:00","event":"TD"})",
                      readScoreContent);
    ASSERT_TRUE(score.ok()) << score.error().readable();
    EXPECT_EQ(score->sides[0].score, "21");
    EXPECT_EQ(score->sides[1].score, "21.5");
    EXPECT_EQ(score->sides[2].score, "21-17");
    EXPECT_EQ(score->sides[3].score, "1e+19");
    EXPECT_EQ(written(score->sides[0], writeScoreSide), R"({"name":"A","score":"21"})");
    EXPECT_EQ(written(score->sides[1], writeScoreSide), R"({"active":true,"name":"B","score":"21.5","short":"BB"})");
    auto again = read(written(*score, writeScoreContent), readScoreContent);
    EXPECT_EQ(*again, *score);

    EXPECT_TRUE(read(R"({"sides":[]})", readScoreContent).ok());
    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"sides":[{"name":"A","score":true}]})", R"("sides[0].score" should be text)"},
        {R"({"sides":[{"name":"A"}]})", R"(missing "sides[0].score")"},
        {R"({"sides":[{"name":"A","score":null}]})", R"("sides[0].score" is null)"},
        {R"({"sides":[{"score":1}]})", R"(missing "sides[0].name")"},
        {R"({})", R"(missing "sides")"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readScoreContent), c.sentence);
}

}  // namespace stat_score_content_test
}  // namespace nimbril
