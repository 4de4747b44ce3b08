#include "app/notch/options/option_row.h"

#include <map>

#include <gtest/gtest.h>

#include "app/platform/manual_scheduler.h"

namespace nimbril {
namespace option_row_test {

using std::nullopt;

class FakeBacking : public PreferenceBacking {
public:
    std::optional<PreferenceValue> stored;
    std::vector<std::optional<PreferenceValue>> writes;

    std::optional<PreferenceValue> preferenceValue(std::string_view, std::string_view) const override { return stored; }
    void setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                       std::string_view owner) override {
        EXPECT_EQ(name, "places");
        EXPECT_EQ(owner, "clock");
        stored = value;
        writes.push_back(value);
    }
    bool hasSecret(std::string_view, std::string_view) const override { return false; }
};

OptionSuggestion suggestion(const std::string& value) { return {value, nullopt, value}; }

// A suggester that records what it was asked and answers `more` when the test says so.
struct FakeSuggester {
    std::vector<std::string> instantAsked;
    std::vector<std::string> moreAsked;
    OptionSuggester::Suggestions quick;
    std::vector<OptionSuggester::Answer> pending;

    OptionSuggester make(bool isList, bool withMore = true) {
        OptionSuggester suggester;
        suggester.isList = isList;
        suggester.prompt = "Add a city";
        suggester.instant = [this](const std::string& text) {
            instantAsked.push_back(text);
            return quick;
        };
        if (withMore) {
            suggester.more = [this](const std::string& text, OptionSuggester::Answer answer) {
                moreAsked.push_back(text);
                pending.push_back(std::move(answer));
            };
        }
        return suggester;
    }
};

struct Rig {
    ManualClock clock;
    ManualScheduler scheduler{clock};
    std::shared_ptr<FakeBacking> backing = std::make_shared<FakeBacking>();
    FakeSuggester suggester;
    std::vector<bool> keyboard;
    std::unique_ptr<OptionRow> row;

    void make(std::optional<PreferenceValue> stored, std::optional<bool> isList,
              std::optional<PreferenceValue> fallback = nullopt) {
        backing->stored = std::move(stored);
        PreferenceDefinition definition;
        definition.name = "places";
        definition.title = "Places";
        definition.defaultValue = std::move(fallback);
        std::optional<OptionSuggester> offered;
        if (isList) offered = suggester.make(*isList);
        row = std::make_unique<OptionRow>(definition, backing, "clock", offered, scheduler);
        row->onNeedKeyboard = [this](bool needs) { keyboard.push_back(needs); };
    }
};

TEST(OptionRowTest, CommitsTrimmedTextOnlyWhenChanged) {
    struct Case {
        const char* name;
        std::optional<PreferenceValue> stored;
        bool isList;
        const char* typed;  // appended to the draft typing begins with
        std::vector<std::optional<PreferenceValue>> writes;
    };
    const Case cases[] = {
        {"unchanged", std::string("Rome"), false, "", {}},
        {"trimmed", std::string("Rome"), false, "  \n", {}},
        {"new text", std::string("Rome"), false, "a\n", {std::string("Romea")}},
        {"list as it was", std::string("a, b"), true, "", {}},
        {"list with a comma", std::string("a, b"), true, ",", {}},
        {"list with two commas", std::string("a, b"), true, " ,, ", {}},
        {"list with a third", std::string("a, b"), true, "c", {std::string("a, b, c")}},
        {"empty list", nullopt, true, "x", {std::string("x")}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.make(c.stored, c.isList);
        rig.row->beginTyping();
        rig.row->setDraft(rig.row->typing().draft + c.typed);
        rig.row->finishTyping();
        EXPECT_EQ(rig.backing->writes, c.writes) << c.name;
        EXPECT_EQ(rig.keyboard, (std::vector<bool>{true, false})) << c.name;
    }
}

TEST(OptionRowTest, ListDraftStartsWithASeparatorOnlyWhenNotEmpty) {
    Rig rig;
    rig.make(std::string("a, b"), true);
    rig.row->beginTyping();
    EXPECT_EQ(rig.row->typing().draft, "a, b, ");
    Rig empty;
    empty.make(nullopt, true);
    empty.row->beginTyping();
    EXPECT_EQ(empty.row->typing().draft, "");
    Rig plain;
    plain.make(std::string("Rome"), false);
    plain.row->beginTyping();
    EXPECT_EQ(plain.row->typing().draft, "Rome");
}

TEST(OptionRowTest, EmptyTextClearsTheOptionAndShowsTheDefault) {
    Rig rig;
    rig.make(std::string("Rome"), nullopt, std::string("Oslo"));
    rig.row->beginTyping();
    rig.row->setDraft(" ");
    rig.row->finishTyping();
    EXPECT_EQ(rig.backing->writes, (std::vector<std::optional<PreferenceValue>>{nullopt}));
    EXPECT_EQ(rig.row->currentText(), "Oslo");
    rig.row->finishTyping();  // finishing twice commits once
    EXPECT_EQ(rig.backing->writes.size(), 1u);
}

TEST(OptionRowTest, CancelWritesNothing) {
    Rig rig;
    rig.make(std::string("Rome"), false);
    rig.row->beginTyping();
    rig.row->setDraft("Paris");
    rig.row->cancelTyping();
    EXPECT_TRUE(rig.backing->writes.empty());
    EXPECT_EQ(rig.row->currentText(), "Rome");
    EXPECT_FALSE(rig.row->typing().isEditing);
}

TEST(OptionRowTest, PickReplacesTheEntryBeingTyped) {
    Rig list;
    list.make(std::string("Rome"), true);
    list.row->beginTyping();
    list.row->setDraft("Rome, Pa");
    list.row->pick(suggestion("Paris"));
    EXPECT_EQ(list.backing->stored, PreferenceValue(std::string("Rome, Paris")));

    Rig plain;
    plain.make(nullopt, false);
    plain.row->beginTyping();
    plain.row->setDraft("Pa");
    plain.row->pick(suggestion("Paris"));
    EXPECT_EQ(plain.backing->stored, PreferenceValue(std::string("Paris")));
}

TEST(OptionRowTest, ReturnTakesTheHighlightedSuggestionAndArrowsMoveItWithoutWrapping) {
    struct Case {
        const char* name;
        std::vector<int> steps;
        std::string written;
    } cases[] = {
        {"highlight not moved: the first", {}, "Paris"},
        {"one down: the second", {1}, "Pavia"},
        {"two down stay on the last", {1, 1}, "Pavia"},
        {"up from the first stays there", {-1}, "Paris"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.make(nullopt, false);
        rig.suggester.quick = {suggestion("Paris"), suggestion("Pavia")};
        rig.row->beginTyping();
        rig.row->setDraft("Pa");
        rig.scheduler.advance(0.12);
        for (int step : c.steps) EXPECT_TRUE(rig.row->moveHighlight(step)) << c.name;
        rig.row->submit();
        EXPECT_EQ(rig.backing->stored, PreferenceValue(c.written)) << c.name;
        EXPECT_FALSE(rig.row->typing().isEditing) << c.name;
    }
}

TEST(OptionRowTest, WithoutSuggestionsArrowsBelongToTheFieldAndReturnCommitsTheText) {
    Rig rig;
    rig.make(nullopt, false);
    rig.row->beginTyping();
    rig.row->setDraft("Lyon");
    EXPECT_FALSE(rig.row->moveHighlight(1));
    rig.row->submit();
    EXPECT_EQ(rig.backing->writes.size(), 1u);
    EXPECT_EQ(rig.backing->stored, PreferenceValue(std::string("Lyon")));
}

TEST(OptionRowTest, HoveringASuggestionHighlightsIt) {
    Rig rig;
    rig.make(nullopt, false);
    rig.suggester.quick = {suggestion("a"), suggestion("b"), suggestion("c")};
    rig.row->beginTyping();
    rig.row->setDraft("x");
    rig.scheduler.advance(0.12);
    rig.row->highlight(2);
    EXPECT_EQ(rig.row->typing().highlighted, 2);
    rig.row->submit();
    EXPECT_EQ(rig.backing->stored, PreferenceValue(std::string("c")));
}

TEST(OptionRowTest, SuggestionsWaitForAPause) {
    Rig rig;
    rig.make(nullopt, false);
    rig.suggester.quick = {suggestion("Paris")};
    rig.row->beginTyping();
    rig.row->setDraft("P");
    rig.scheduler.advance(0.1);
    rig.row->setDraft("Pa");
    rig.scheduler.advance(0.119);
    EXPECT_TRUE(rig.suggester.instantAsked.empty());
    rig.scheduler.advance(0.002);
    EXPECT_EQ(rig.suggester.instantAsked, (std::vector<std::string>{"Pa"}));
    EXPECT_EQ(rig.row->typing().suggestions, (OptionSuggester::Suggestions{suggestion("Paris")}));

    rig.row->setDraft("   ");
    EXPECT_TRUE(rig.row->typing().suggestions.empty());  // at once, without waiting
    rig.scheduler.advance(1);
    EXPECT_EQ(rig.suggester.instantAsked.size(), 1u);
}

TEST(OptionRowTest, MoreSuggestionsAreMergedToFive) {
    Rig rig;
    rig.make(nullopt, true);
    rig.suggester.quick = {suggestion("a"), suggestion("b"), suggestion("c")};
    rig.row->beginTyping();
    rig.row->setDraft("x, q");
    rig.scheduler.advance(0.12);
    ASSERT_EQ(rig.suggester.moreAsked, (std::vector<std::string>{"q"}));
    rig.suggester.pending.front()({suggestion("b"), suggestion("d"), suggestion("e"), suggestion("f")});
    EXPECT_EQ(rig.row->typing().suggestions,
              (OptionSuggester::Suggestions{suggestion("a"), suggestion("b"), suggestion("c"), suggestion("d"),
                                            suggestion("e")}));
}

TEST(OptionRowTest, ManyQuickSuggestionsSkipTheSearch) {
    Rig rig;
    rig.make(nullopt, false);
    for (const char* value : {"1", "2", "3", "4", "5", "6", "7"}) rig.suggester.quick.push_back(suggestion(value));
    rig.row->beginTyping();
    rig.row->setDraft("x");
    rig.scheduler.advance(0.12);
    EXPECT_EQ(rig.row->typing().suggestions.size(), 7u);
    EXPECT_TRUE(rig.suggester.moreAsked.empty());
}

TEST(OptionRowTest, LateAnswersAreDropped) {
    Rig rig;
    rig.make(nullopt, false);
    rig.row->beginTyping();
    rig.row->setDraft("x");
    rig.scheduler.advance(0.12);
    rig.row->setDraft("xy");
    rig.suggester.pending.front()({suggestion("late")});
    EXPECT_TRUE(rig.row->typing().suggestions.empty());

    rig.scheduler.advance(0.12);
    rig.row->cancelTyping();
    rig.suggester.pending.back()({suggestion("late")});
    EXPECT_TRUE(rig.row->typing().suggestions.empty());

    rig.row->beginTyping();
    rig.row->setDraft("z");
    rig.scheduler.advance(0.12);
    rig.row.reset();
    rig.suggester.pending.back()({suggestion("gone")});  // the row is gone; nothing to touch
}

TEST(OptionRowTest, LosingFocusCommitsAfterAPause) {
    Rig rig;
    rig.make(nullopt, false);
    rig.row->beginTyping();
    rig.row->setFocused(true);
    rig.row->setDraft("Oslo");
    rig.row->setFocused(false);
    rig.scheduler.advance(0.15);
    rig.row->setFocused(true);  // focus came back in time
    rig.scheduler.advance(1);
    EXPECT_TRUE(rig.backing->writes.empty());
    rig.row->setFocused(false);
    rig.scheduler.advance(0.199);
    EXPECT_TRUE(rig.backing->writes.empty());
    rig.scheduler.advance(0.002);
    EXPECT_EQ(rig.backing->stored, PreferenceValue(std::string("Oslo")));
}

TEST(OptionRowTest, PendingEditStartsTypingForItsOption) {
    Rig rig;
    rig.make(std::string("a"), true);
    EXPECT_FALSE(rig.row->takePendingEdit("other", "x"));
    EXPECT_FALSE(rig.row->typing().isEditing);
    EXPECT_TRUE(rig.row->takePendingEdit("places", "Ber"));
    EXPECT_EQ(rig.row->typing().draft, "a, Ber");
    EXPECT_TRUE(rig.row->typing().isEditing);
}

TEST(OptionRowTest, ShownTextAndPlaceholder) {
    Rig rig;
    rig.make(std::string("one\ntwo"), nullopt);
    EXPECT_EQ(rig.row->shownText(), "one\ntwo");
    EXPECT_EQ(rig.row->placeholder(), "Places");
    Rig suggested;
    suggested.make(5.0, false);
    EXPECT_EQ(suggested.row->currentText(), "");
    EXPECT_EQ(suggested.row->currentNumber(), 5);
    EXPECT_EQ(suggested.row->placeholder(), "Add a city");
    suggested.row->write(6.0);
    EXPECT_EQ(suggested.backing->stored, PreferenceValue(6.0));
}

TEST(OptionRowTest, DropdownSegmentsOrMenu) {
    using Choice = PreferenceDefinition::Choice;
    struct Case {
        std::vector<Choice> choices;
        bool segments;
    };
    const Case cases[] = {
        {{}, true},
        {{{"Day", "d"}, {"Week", "w"}}, true},
        {{{"Tenletters", "a"}, {"B", "b"}, {"\u00C9l\u00E9phant\u00E9s", "c"}}, true},
        {{{"Elevenchars", "a"}}, false},
        {{{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}}, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.make(nullopt, nullopt);
        auto definition = rig.row->definition();
        definition.type = PreferenceDefinition::Kind::dropdown;
        definition.data = c.choices;
        OptionRow row(definition, rig.backing, "clock", nullopt, rig.scheduler);
        EXPECT_EQ(row.choicesFitSegments(), c.segments) << c.choices.size();
        EXPECT_EQ(row.selectedChoice(), c.choices.empty() ? "" : c.choices.front().value);
    }
    Rig chosen;
    chosen.make(std::string("w"), nullopt);
    EXPECT_EQ(chosen.row->selectedChoice(), "w");
    EXPECT_TRUE(chosen.backing->writes.empty());
}

}  // namespace option_row_test
}  // namespace nimbril
