#include <gtest/gtest.h>

#include "app/render/layouts/session/session_texts.h"

namespace nimbril {
namespace session_texts_test {

using namespace SessionTexts;
using Formatting::Density;

constexpr double kStart = 1781000000;

Vesk sessionCard(SessionContent content, VeskState state = VeskState::Running,
                 std::optional<std::string> subtitle = std::nullopt) {
    Vesk vesk;
    vesk.payload.id = "agent/session";
    vesk.payload.title = "Refactor";
    vesk.payload.subtitle = std::move(subtitle);
    vesk.payload.state = state;
    vesk.payload.content = std::move(content);
    vesk.receivedAt = kStart;
    return vesk;
}

TEST(SessionTextsTest, TheElapsedTextTurnsOverOnWholeTicksSinceTheStart) {
    struct Case {
        const char* name;
        SessionContent content;
        TimeCadence cadence;
        Density style;
        double after;
        std::string text;
    };
    const SessionContent plain{.startedAt = kStart};
    const SessionContent stopwatch{.startedAt = kStart, .showsSeconds = true};
    const Case cases[] = {
        {"50 s at the minute: zero", plain, TimeCadence::Minute, Density::compact, 50, "0s"},
        {"60 s: one minute", plain, TimeCadence::Minute, Density::compact, 60, "1m"},
        {"120 s: two minutes", plain, TimeCadence::Minute, Density::compact, 120, "2m"},
        {"3 h 4 min 5 s compact", plain, TimeCadence::Second, Density::compact, 3 * 3600 + 4 * 60 + 5, "3h"},
        {"3 h 4 min 5 s in the hero", plain, TimeCadence::Second, Density::regular, 3 * 3600 + 4 * 60 + 5, "3:04:05"},
        {"a day or more in the hero: days", plain, TimeCadence::Second, Density::regular, 86400 * 2 + 5, "2d"},
        {"a stopwatch is a clock even at the minute", stopwatch, TimeCadence::Minute, Density::compact, 75, "1:15"},
        {"a start to come reads zero", plain, TimeCadence::Second, Density::regular, -30, "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(elapsed(c.content, c.cadence, c.style, kStart + c.after), c.text) << c.name;
}

TEST(SessionTextsTest, AnEndFreezesTheTextAndAStoppedStopwatchPauses) {
    const SessionContent ended{.startedAt = kStart, .endedAt = kStart + 125, .showsSeconds = true};
    EXPECT_EQ(elapsed(ended, TimeCadence::Second, Density::compact, kStart + 9999), "2:05");
    EXPECT_TRUE(isPaused(ended, VeskState::Running));
    EXPECT_FALSE(isPaused(ended, VeskState::Success));
    EXPECT_EQ(glanceColor(sessionCard(ended), ended), "secondary");
    EXPECT_EQ(glanceColor(sessionCard(ended, VeskState::Stale), ended), "tertiary");
    const SessionContent backwards{.startedAt = kStart, .endedAt = kStart - 10};
    EXPECT_EQ(elapsed(backwards, TimeCadence::Minute, Density::compact, kStart), "0s");
    EXPECT_EQ(elapsed(backwards, TimeCadence::Second, Density::regular, kStart), "0:00");
    EXPECT_EQ(tickInterval(SessionContent{}, TimeCadence::Minute), 60);
    EXPECT_EQ(tickInterval(SessionContent{.showsSeconds = true}, TimeCadence::Minute), 1);
}

TEST(SessionTextsTest, TitlesAreShortenedByCharactersAroundAnEllipsis) {
    const std::string thirty(30, 'a');
    const std::string thirtyOne = std::string(14, 'h') + "-middle-" + std::string(9, 'x') + std::string(15, 't');
    EXPECT_EQ(rowTitle(thirty), thirty);
    ASSERT_EQ(thirtyOne.size(), 46u);
    EXPECT_EQ(rowTitle(thirtyOne), std::string(14, 'h') + "\u2026" + std::string(15, 't'));
    const std::string fortyOne = std::string(19, 'h') + "--" + std::string(20, 't');
    EXPECT_EQ(heroTitle(fortyOne), std::string(19, 'h') + "\u2026" + std::string(20, 't'));
    EXPECT_EQ(heroTitle(std::string(40, 'a')), std::string(40, 'a'));
    // Thirty-one accented letters, each one character of two bytes.
    std::string accented;
    for (int i = 0; i < 31; ++i) accented += "\u00e9";
    EXPECT_EQ(rowTitle(accented), accented.substr(0, 28) + "\u2026" + accented.substr(32));
}

TEST(SessionTextsTest, TheHeroDrawsTheFirstBlockThatApplies) {
    struct Case {
        const char* name;
        SessionContent content;
        VeskState state;
        std::optional<std::string> subtitle;
        HeroBlock block;
    };
    const Case cases[] = {
        {"a stopwatch, even in attention", {.showsSeconds = true}, VeskState::Attention, "q", HeroBlock::Stopwatch},
        {"an agent's question", {.agent = "Claude"}, VeskState::Attention, "Run `rm -rf build`?", HeroBlock::Question},
        {"attention without a subtitle runs live",
         {.agent = "Claude"},
         VeskState::Attention,
         std::nullopt,
         HeroBlock::Live},
        {"a stale session", {}, VeskState::Stale, "reading", HeroBlock::Dimmed},
        {"a running one", {}, VeskState::Running, "reading", HeroBlock::Live},
    };
    for (const Case& c : cases)
        EXPECT_EQ(heroBlock(sessionCard(c.content, c.state, c.subtitle), c.content), c.block) << c.name;
}

TEST(SessionTextsTest, AStopwatchsFactsAreItsSubtitlesParts) {
    EXPECT_EQ(stopwatchFacts(sessionCard({}, VeskState::Running, "Lap 3 \u00b7 1:02")),
              (std::vector<std::string>{"Lap 3", "1:02"}));
    EXPECT_EQ(stopwatchFacts(sessionCard({}, VeskState::Running, " \u00b7 a \u00b7 ")),
              (std::vector<std::string>{"a"}));
    EXPECT_TRUE(stopwatchFacts(sessionCard({})).empty());
    EXPECT_TRUE(hasCode("Run `make` now?"));
    EXPECT_FALSE(hasCode("Run make now?"));
}

TEST(SessionTextsTest, TheSpokenLabelNamesTheAgentTheTimeAndTheState) {
    const SessionContent content{.startedAt = kStart, .agent = "Claude"};
    EXPECT_EQ(spokenLabel(sessionCard(content, VeskState::Running, "Reading files"), content, kStart + 250),
              "Claude, Refactor, Reading files, 4m 10s, running");
    EXPECT_EQ(spokenLabel(sessionCard(content, VeskState::Offline), content, kStart + 20),
              "Claude, Refactor, updated just now, offline");
    // A title that opens with the agent's name (the first card of a source the panel names by
    // it) says the name once; a title that only begins with the same letters keeps it.
    const struct Case {
        const char* title;
        const char* label;
    } titled[] = {{"Claude \u00b7 f149", "Claude \u00b7 f149, Thinking, 4m 10s, running"},
                  {"Claude", "Claude, Thinking, 4m 10s, running"},
                  {"Claudette", "Claude, Claudette, Thinking, 4m 10s, running"}};
    for (const Case& c : titled) {
        Vesk card = sessionCard(content, VeskState::Running, "Thinking");
        card.payload.title = c.title;
        EXPECT_EQ(spokenLabel(card, content, kStart + 250), c.label) << c.title;
    }
}

}  // namespace session_texts_test
}  // namespace nimbril
