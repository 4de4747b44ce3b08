#include "app/notch/peek/peek_text.h"

#include <limits>

#include <gtest/gtest.h>

#include "app/design/formatting.h"
#include "app/model/progress_content.h"
#include "app/model/score_content.h"
#include "app/model/session_content.h"
#include "app/model/stat_content.h"

namespace nimbril {
namespace peek_text_test {

using Detail = PeekModel::Detail;
using Formatting::Density;
using std::nullopt;

constexpr double kNow = 1'800'000'000;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Vesk cardWith(LayoutContent content, std::optional<std::string> subtitle = nullopt) {
    Vesk card;
    card.payload.id = "build";
    card.payload.title = "Build";
    card.payload.subtitle = std::move(subtitle);
    card.payload.content = std::move(content);
    card.source.id = "ci";
    card.source.title = "CI";
    return card;
}

StatContent stat(TypedValue value, std::optional<TypedValue> reference = nullopt) {
    StatContent content;
    content.value = std::move(value);
    content.reference = std::move(reference);
    return content;
}

TEST(PeekTextTest, CleanFoldsGapsToOneLine) {
    EXPECT_EQ(PeekText::clean("\tDeploy\nfinished   "), "Deploy finished");
    EXPECT_EQ(PeekText::clean("  \n \r\n "), "");
    EXPECT_EQ(PeekText::clean("a\u202Eb\x01\x02"
                              "c"),
              "ab c");
    EXPECT_EQ(PeekText::clean("caf\u00E9  \u00A0bar"), "caf\u00E9 bar");
    EXPECT_EQ(PeekText::clean("a\xFF b"), "a\uFFFD b");
}

TEST(PeekTextTest, ShortMeasuresTheCleanedText) {
    EXPECT_EQ(PeekText::shortText("Fourteen chars"), "Fourteen chars");
    EXPECT_EQ(PeekText::shortText("Fifteen chars!!"), nullopt);
    EXPECT_EQ(PeekText::shortText("  Fourteen\n chars  "), "Fourteen chars");
    EXPECT_EQ(PeekText::shortText(" \n "), nullopt);
}

TEST(PeekTextTest, SegmentsAndDropping) {
    EXPECT_EQ(PeekText::segments(std::string("a ·  · b\n · c")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(PeekText::segments(nullopt).empty());

    struct Case {
        Detail detail;
        std::optional<std::string> status;
        Detail expected;
    };
    const Case cases[] = {
        {Detail::text("Failed · step 3"), "failed", Detail::text("step 3")},
        {Detail::text("Failed"), "Failed", Detail::none()},
        {Detail::text("Built · Failed"), "Failed", Detail::text("Built · Failed")},
        {Detail::text("Failed · x"), nullopt, Detail::text("Failed · x")},
        {Detail::code("Failed", nullopt), "Failed", Detail::code("Failed", nullopt)},
        {Detail::text(" · "), "Failed", Detail::text(" · ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeekText::dropping(c.detail, c.status), c.expected);
    }
}

TEST(PeekTextTest, ItemLineCombinesValueAndSubtitle) {
    const std::string value = Formatting::string(TypedValue::number(42), Density::regular);
    struct Case {
        std::optional<TypedValue> value;
        std::optional<std::string> subtitle;
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {TypedValue::text("Ready"), "status: READY now", "status: READY now"},
        {TypedValue::number(42), "tests", value + " · tests"},
        {TypedValue::number(42), "", value},
        {nullopt, "tests", "tests"},
        {TypedValue::text(""), "", nullopt},
        {nullopt, nullopt, nullopt},
    };
    for (const Case& c : cases) {
        ListItem item;
        item.value = c.value;
        item.subtitle = c.subtitle;
        EXPECT_EQ(PeekText::itemLine(item), c.line);
    }
}

TEST(PeekTextTest, CountdownSecondLine) {
    CountdownContent countdown;
    countdown.target = kNow + 90;
    EXPECT_EQ(PeekText::secondLine(cardWith(countdown, "Standup").payload, kNow), "in 2m · Standup");
    countdown.endsAtTarget = true;
    EXPECT_EQ(PeekText::secondLine(cardWith(countdown).payload, kNow), "2m left");
    EXPECT_EQ(PeekText::secondLine(cardWith(countdown).payload, kNow + 500), "Ended");
    countdown.endsAtTarget = nullopt;
    EXPECT_EQ(PeekText::secondLine(cardWith(countdown).payload, kNow + 500), "Now");

    CountdownContent paused = countdown;
    paused.pausedRemaining = 30;
    EXPECT_EQ(PeekText::secondLine(cardWith(paused, "Tea").payload, kNow), "Tea");
    CountdownContent ticking = countdown;
    ticking.showsSeconds = true;
    EXPECT_EQ(PeekText::secondLine(cardWith(ticking, "Tea").payload, kNow), "Tea");
}

TEST(PeekTextTest, ScoreSecondLine) {
    struct Case {
        std::vector<ScoreSide> sides;
        std::optional<std::string> event;
        std::optional<std::string> period;
        std::optional<std::string> clock;
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {{{"Home", nullopt, "2"}, {"Away", nullopt, "1"}}, "Goal", "2nd", "67'", "2 – 1 · Goal"},
        {{{"Home", nullopt, "2"}, {"Away", nullopt, "1"}, {"Third", nullopt, "9"}},
         nullopt,
         "2nd",
         "67'",
         "2 – 1 · 2nd 67'"},
        {{{"Liverpool", nullopt, "3"}}, nullopt, nullopt, "12:00", "LIV 3 · 12:00"},
        {{{"Liverpool", std::string("LFC"), "3"}}, nullopt, nullopt, nullopt, "LFC 3"},
        {{{"\u00E9lan", nullopt, "1"}}, nullopt, nullopt, nullopt, "\u00C9LA 1"},
        {{}, nullopt, "Half time", nullopt, "Half time"},
        {{}, nullopt, nullopt, nullopt, nullopt},
    };
    for (const Case& c : cases) {
        ScoreContent score;
        score.sides = c.sides;
        score.event = c.event;
        score.period = c.period;
        score.clock = c.clock;
        EXPECT_EQ(PeekText::secondLine(cardWith(score).payload, kNow), c.line);
    }
}

TEST(PeekTextTest, StatSecondLineIsItsValue) {
    const std::string value = Formatting::string(TypedValue::number(7), Density::regular);
    EXPECT_EQ(PeekText::secondLine(cardWith(stat(TypedValue::number(7)), "open").payload, kNow), value + " · open");
    EXPECT_EQ(PeekText::secondLine(cardWith(ProgressContent{}, "half").payload, kNow), "half");
}

TEST(PeekTextTest, StatusByState) {
    const Vesk card = cardWith(ListContent{});
    EXPECT_EQ(PeekText::status(card, nullptr, VeskState::Attention),
              (PeekModel::Status{"Needs you", Tone::Warning, nullopt}));
    EXPECT_EQ(PeekText::status(card, nullptr, VeskState::Stalled),
              (PeekModel::Status{"Stuck", Tone::Warning, "pause.fill"}));
    EXPECT_EQ(PeekText::status(card, nullptr, VeskState::Failure),
              (PeekModel::Status{"Failed", Tone::Critical, "xmark"}));
    for (VeskState quiet : {VeskState::Idle, VeskState::Running, VeskState::Stale, VeskState::Offline, VeskState::Empty,
                            VeskState::Success}) {
        EXPECT_EQ(PeekText::status(card, nullptr, quiet), nullopt);
    }
}

TEST(PeekTextTest, SuccessStatusOfItemsProgressAndSessions) {
    const Vesk list = cardWith(ListContent{});
    ListItem item;
    item.value = TypedValue::text(" Merged ");
    EXPECT_EQ(PeekText::status(list, &item, VeskState::Success),
              (PeekModel::Status{"Merged", Tone::Positive, "checkmark"}));
    item.value = TypedValue::text("Fifteen chars!!");
    EXPECT_EQ(PeekText::status(list, &item, VeskState::Success), nullopt);
    item.value = TypedValue::number(3);
    EXPECT_EQ(PeekText::status(list, &item, VeskState::Success), nullopt);

    ProgressContent progress;
    progress.step = "Upload";
    EXPECT_EQ(PeekText::status(cardWith(progress), nullptr, VeskState::Success),
              (PeekModel::Status{"Upload", Tone::Positive, "checkmark"}));
    progress.step = nullopt;
    EXPECT_EQ(PeekText::status(cardWith(progress), nullptr, VeskState::Success), nullopt);
    EXPECT_EQ(PeekText::status(cardWith(SessionContent{}), nullptr, VeskState::Success),
              (PeekModel::Status{"Done", Tone::Positive, "checkmark"}));
}

TEST(PeekTextTest, StatChangeAgainstTheReference) {
    const std::string twentyPercent = Formatting::string(TypedValue::percent(0.2, 0), Density::regular);
    const std::string eleven = Formatting::number(11, std::string("×"), 0, Density::compact);
    ASSERT_NE(eleven.find("11"), std::string::npos);
    ASSERT_NE(eleven.find("×"), std::string::npos);
    struct Case {
        double value;
        std::optional<double> reference;
        std::optional<bool> upIsGood;
        std::optional<PeekModel::Status> status;
    };
    const Case cases[] = {
        {120, 100, nullopt, PeekModel::Status{twentyPercent, Tone::Positive, "arrow.up.right"}},
        {120, 100, false, PeekModel::Status{twentyPercent, Tone::Critical, "arrow.up.right"}},
        {80, 100, true, PeekModel::Status{twentyPercent, Tone::Critical, "arrow.down.right"}},
        {80, 100, false, PeekModel::Status{twentyPercent, Tone::Positive, "arrow.down.right"}},
        {1100, 100, nullopt, PeekModel::Status{eleven, Tone::Positive, "arrow.up.right"}},
        {100, 100, nullopt,
         PeekModel::Status{Formatting::string(TypedValue::percent(0, 0), Density::regular), Tone::Neutral,
                           "arrow.right"}},
        {5, 0, nullopt, nullopt},
        {5, nullopt, nullopt, nullopt},
        {kNaN, 100, nullopt, nullopt},
    };
    for (const Case& c : cases) {
        StatContent content = stat(TypedValue::number(c.value));
        if (c.reference) content.reference = TypedValue::number(*c.reference);
        content.upIsGood = c.upIsGood;
        EXPECT_EQ(PeekText::status(cardWith(content), nullptr, VeskState::Success), c.status)
            << c.value << " against " << c.reference.value_or(-1);
    }
}

TEST(PeekTextTest, QuestionEndsWithItsCommand) {
    using Q = PeekText::Question;
    struct Case {
        const char* text;
        std::optional<Q> question;
    };
    const Case cases[] = {
        {"Allow running `rm -rf build`?", nullopt},
        {"Allow running: `npm test`", Q{"Allow running", "npm test"}},
        {"Run this - `make`", Q{"Run this", "make"}},
        {"Run · `make`", Q{"Run", "make"}},
        {"Apply `git stash\ngit pull\n\ngit stash pop`", Q{"Apply", "git stash …"}},
        {": `ls`", Q{nullopt, "ls"}},
        {"`ls` `pwd`", Q{nullopt, "ls pwd"}},
        {"No command here", nullopt},
        {"", nullopt},
        {"Empty `  `", nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeekText::question(c.text), c.question) << c.text;
    }
}

TEST(PeekTextTest, ContextOfACommand) {
    const Vesk session = cardWith(SessionContent{});
    const ListItem item;
    EXPECT_EQ(PeekText::context(session, "Refactor", nullptr), "in Refactor");
    EXPECT_EQ(PeekText::context(session, "Refactor", &item), "Refactor");
    EXPECT_EQ(PeekText::context(cardWith(ListContent{}), "Refactor", nullptr), "Refactor");
    EXPECT_EQ(PeekText::context(session, "", nullptr), nullopt);
}

TEST(PeekTextTest, AmountLeadsMoneyOutcomes) {
    using Amount = PeekModel::Lead::Amount;
    const auto text = [](double amount) {
        return Formatting::string(TypedValue::currency(amount, "EUR"), Density::regular);
    };
    struct Case {
        double amount;
        VeskState state;
        std::optional<std::string> text;
        Tone tone;
    };
    const Case cases[] = {
        {25, VeskState::Success, "+" + text(25), Tone::Positive}, {25, VeskState::Failure, text(25), Tone::Critical},
        {-25, VeskState::Success, text(-25), Tone::Positive},     {0, VeskState::Success, text(0), Tone::Positive},
        {kNaN, VeskState::Success, nullopt, Tone::Positive},
    };
    const Vesk list = cardWith(ListContent{});
    for (const Case& c : cases) {
        ListItem item;
        item.value = TypedValue::currency(c.amount, "EUR");
        const std::optional<PeekModel::Lead> lead = PeekText::amount(list, &item, c.state);
        if (!c.text) {
            EXPECT_EQ(lead, nullopt);
            continue;
        }
        EXPECT_EQ(lead, (PeekModel::Lead{Amount{*c.text, c.tone}}));
    }
    // A card peek of a stat never adds the sign; other values and layouts give no amount.
    EXPECT_EQ(PeekText::amount(cardWith(stat(TypedValue::currency(25, "EUR"))), nullptr, VeskState::Success),
              (PeekModel::Lead{Amount{text(25), Tone::Positive}}));
    EXPECT_EQ(PeekText::amount(cardWith(stat(TypedValue::number(25))), nullptr, VeskState::Success), nullopt);
    EXPECT_EQ(PeekText::amount(list, nullptr, VeskState::Success), nullopt);
}

TEST(PeekTextTest, NumberOnlyForPlainFigures) {
    const TypedValue figures[] = {TypedValue::number(3), TypedValue::percent(0.5), TypedValue::duration(90)};
    for (const TypedValue& value : figures) {
        EXPECT_EQ(PeekText::number(value), Formatting::string(value, Density::regular));
    }
    const TypedValue others[] = {TypedValue::currency(3, "USD"),
                                 TypedValue::date(kNow),
                                 TypedValue::clock(),
                                 TypedValue::text("3"),
                                 TypedValue::number(kNaN),
                                 TypedValue::number(std::numeric_limits<double>::infinity())};
    for (const TypedValue& value : others) {
        EXPECT_EQ(PeekText::number(value), nullopt);
    }
}

TEST(PeekTextTest, SeriesWorthASparkline) {
    using Values = std::vector<double>;
    EXPECT_EQ(PeekText::series(nullopt), nullopt);
    EXPECT_EQ(PeekText::series(Values{3, 3, 3}), nullopt);
    EXPECT_EQ(PeekText::series(Values{1, kNaN, 2}), (Values{1, 2}));
    EXPECT_EQ(PeekText::series(Values{1, kNaN}), nullopt);
    EXPECT_EQ(PeekText::series(Values{}), nullopt);
}

TEST(PeekTextTest, AsideFromASiblingMoneyStat) {
    const Vesk card = cardWith(stat(TypedValue::currency(5, "USD")));
    const auto sibling = [&](std::string id, std::string source, TypedValue value,
                             std::optional<std::vector<double>> values) {
        StatContent content = stat(std::move(value));
        content.series = std::move(values);
        Vesk other = cardWith(content);
        other.payload.id = std::move(id);
        other.payload.title = " " + other.payload.id + "\n";
        other.source.id = std::move(source);
        return other;
    };
    const std::vector<double> values{1, 2};
    const std::vector<Vesk> others = {
        sibling("build", "ci", TypedValue::currency(1, "USD"), values),    // the card itself
        sibling("other", "bank", TypedValue::currency(2, "USD"), values),  // another source
        sibling("count", "ci", TypedValue::number(3), values),
        sibling("plain", "ci", TypedValue::currency(4, "USD"), nullopt),
        sibling("drawn", "ci", TypedValue::currency(6, "USD"), values),
    };
    const std::string six = Formatting::string(TypedValue::currency(6, "USD"), Density::regular);
    EXPECT_EQ(PeekText::aside(others, card), (PeekModel::Aside{six, "drawn", values}));

    const std::vector<Vesk> withoutSeries(others.begin(), others.end() - 1);
    const std::string four = Formatting::string(TypedValue::currency(4, "USD"), Density::regular);
    EXPECT_EQ(PeekText::aside(withoutSeries, card), (PeekModel::Aside{four, "plain", nullopt}));
    EXPECT_EQ(PeekText::aside({others[0], others[1]}, card), nullopt);
}

}  // namespace peek_text_test
}  // namespace nimbril
