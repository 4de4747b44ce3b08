// The connect card's preference form without a window: what Save needs, what it hands the
// model, where keys typed before the form had focus land, and when the first focus comes.

#include "app/onboarding/first_run/preference_entry.h"

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "tests/onboarding/first_run_fixture.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace preference_entry_test {

using testing_first_run::FirstRunWorld;
using Kind = PreferenceDefinition::Kind;
using Values = std::map<std::string, PreferenceValue>;

PreferenceDefinition option(std::string name, Kind type = Kind::textfield) {
    PreferenceDefinition definition;
    definition.name = name;
    definition.title = "The " + name;
    definition.type = type;
    return definition;
}

class PreferenceEntryTest : public ::testing::Test {
protected:
    PreferenceEntryTest() {
        world.install("dev.test.two", "Two",
                      {option("token", Kind::password), option("count", Kind::number), option("unasked"),
                       option("flag", Kind::checkbox), option("region", Kind::dropdown)});
        run = world.make({}, true);
    }

    // A pick of the test extension asking for `keys`, with an alternative or not.
    std::unique_ptr<PreferenceEntry> form(std::vector<std::string> keys, bool withInstead = false) {
        FirstRunPick pick = *run->pick(FirstRunPick::ID::vercel);
        pick.sources = {"dev.test.two"};
        pick.need = FirstRunPick::Need::preferences(std::move(keys));
        if (withInstead)
            pick.instead = FirstRunPick::Instead{"From the app",
                                                 "arrow.down.app",
                                                 {{"from", std::string("app")}},
                                                 {{"from", std::string("typed")}, {"token", std::string("old")}}};
        return std::make_unique<PreferenceEntry>(*run, std::move(pick), scheduler);
    }
    std::optional<PreferenceValue> stored(const std::string& name) const {
        return world.extensions.preferenceValue(name, "dev.test.two");
    }
    Values storedValues() const {
        Values values;
        for (const auto& [key, value] : world.extensions.values) values[key.second] = value;
        return values;
    }

    FirstRunWorld world;
    std::unique_ptr<FirstRun> run;
    ManualClock clock;
    ManualScheduler scheduler{clock};
};

TEST_F(PreferenceEntryTest, AFieldIsKeyedByItsSourceAndReadsEmptyUntilTyped) {
    auto entry = form({"token"});
    EXPECT_EQ(entry->definitions().size(), 1u);
    EXPECT_EQ(entry->entry("token"), "");
    entry->setEntry("token", "");
    ASSERT_EQ(run->entries().count("dev.test.two.token"), 1u) << "an empty text is kept, not removed";
    entry->setEntry("token", "abc");
    EXPECT_EQ(run->entries().at("dev.test.two.token"), "abc");
    EXPECT_EQ(PreferenceEntry::entryKey(FirstRunPick{}, "x"), ".x");
}

TEST_F(PreferenceEntryTest, PromptsAndSecureFields) {
    auto withPlaceholder = option("token", Kind::password);
    withPlaceholder.placeholder = "sk_live_…";
    EXPECT_EQ(PreferenceEntry::prompt(withPlaceholder), "sk_live_…");
    EXPECT_EQ(PreferenceEntry::prompt(option("count")), "The count");
    EXPECT_TRUE(PreferenceEntry::isSecure(option("token", Kind::password)));
    for (const Kind kind : {Kind::textfield, Kind::number, Kind::checkbox, Kind::dropdown})
        EXPECT_FALSE(PreferenceEntry::isSecure(option("x", kind)));
}

struct SaveCase {
    const char* name;
    std::map<std::string, std::string> typed;
    bool canSave;
    Values saved;  // when it can
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class PreferenceEntrySaveTest : public PreferenceEntryTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PreferenceEntrySaveTest, SavesTrimmedStringsOnlyWhenNothingIsBlank) {
    const SaveCase& c = GetParam();
    auto entry = form({"token", "count", "flag", "region"});
    for (const auto& [name, text] : c.typed) entry->setEntry(name, text);
    EXPECT_EQ(entry->canSave(), c.canSave);
    EXPECT_EQ(entry->save(), c.canSave);
    if (!c.canSave) {
        EXPECT_TRUE(world.extensions.values.empty());
        EXPECT_TRUE(world.ranNow.empty());
        EXPECT_EQ(run->entries().size(), c.typed.size()) << "the typed text stays";
        return;
    }
    EXPECT_EQ(storedValues(), c.saved);
    EXPECT_EQ(world.ranNow, std::vector<std::string>{"dev.test.two"});
    EXPECT_TRUE(run->entries().empty()) << "the model drops the pick's entries once saved";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceEntrySaveTest,
    ::testing::Values(SaveCase{"nothing_typed", {}, false, {}},
                    SaveCase{"one_missing", {{"token", "t"}, {"count", "3"}, {"flag", "true"}}, false, {}},
                    SaveCase{"only_spaces_and_tabs",
                             {{"token", " \t "}, {"count", "3"}, {"flag", "x"}, {"region", "eu"}},
                             false,
                             {}},
                    SaveCase{"all_typed_as_strings",
                             {{"token", "t"}, {"count", "3"}, {"flag", "true"}, {"region", "eu"}},
                             true,
                             {{"token", std::string("t")},
                              {"count", std::string("3")},
                              {"flag", std::string("true")},
                              {"region", std::string("eu")}}},
                    SaveCase{"trimmed_of_spaces_and_tabs_not_line_breaks",
                             {{"token", "\t sk 1 \t"}, {"count", " 3"}, {"flag", "a\n"}, {"region", "\neu "}},
                             true,
                             {{"token", std::string("sk 1")},
                              {"count", std::string("3")},
                              {"flag", std::string("a\n")},
                              {"region", std::string("\neu")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceEntryTest, WithoutDefinitionsSaveIsOpenAndHandsTheAlternativesTypedValues) {
    auto plain = form({});
    EXPECT_TRUE(plain->canSave());
    EXPECT_TRUE(plain->save());
    EXPECT_TRUE(world.extensions.values.empty());
    EXPECT_EQ(world.ranNow.size(), 1u);
    auto withInstead = form({}, true);
    EXPECT_TRUE(withInstead->save());
    EXPECT_EQ(storedValues(), (Values{{"from", std::string("typed")}, {"token", std::string("old")}}));
}

TEST_F(PreferenceEntryTest, ATypedValueReplacesTheAlternativesTypedValueOfTheSameName) {
    auto entry = form({"token"}, true);
    entry->setEntry("token", "new");
    ASSERT_TRUE(entry->save());
    EXPECT_EQ(storedValues(), (Values{{"from", std::string("typed")}, {"token", std::string("new")}}));
}

TEST_F(PreferenceEntryTest, TheAlternativeSavesOnlyItsOwnValues) {
    auto entry = form({"token", "count"}, true);
    entry->setEntry("token", "typed token");
    entry->takeInstead();
    EXPECT_EQ(storedValues(), (Values{{"from", std::string("app")}}));
    EXPECT_EQ(world.ranNow, std::vector<std::string>{"dev.test.two"});
    auto without = form({"token"});
    without->takeInstead();
    EXPECT_EQ(world.ranNow.size(), 1u) << "no alternative, nothing saved";
}

struct PendingCase {
    const char* name;
    std::vector<std::string> keys;
    std::map<std::string, std::string> typed;
    std::optional<std::string> focusedByPerson;  // after the first focus
    std::string firstFocus;
    std::string landsIn;
    std::string expected;
};

void PrintTo(const PendingCase& c, std::ostream* out) { *out << c.name; }

class PreferenceEntryPendingTest : public PreferenceEntryTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PreferenceEntryPendingTest, PendingKeysLandAfterTheFirstFocus) {
    const PendingCase& c = GetParam();
    auto entry = form(c.keys);
    for (const auto& [name, text] : c.typed) entry->setEntry(name, text);
    int focusMoves = 0;
    entry->onFocus = [&] { ++focusMoves; };
    run->setPendingEntry("ab");
    entry->shown();
    scheduler.advance(0.11);
    EXPECT_FALSE(entry->focused());
    scheduler.advance(0.01);
    EXPECT_EQ(entry->focused(), c.firstFocus);
    EXPECT_EQ(focusMoves, 1);
    entry->takePending();
    EXPECT_EQ(run->pendingEntry(), "ab") << "left alone until the form has focused";
    if (c.focusedByPerson) entry->setFocused(c.focusedByPerson);
    scheduler.advance(0.04);
    EXPECT_TRUE(entry->hasFocused());
    EXPECT_EQ(run->pendingEntry(), "");
    EXPECT_EQ(entry->entry(c.landsIn), c.expected);
    EXPECT_EQ(entry->focused(), c.landsIn);
    // A second burst goes to the same field.
    run->setPendingEntry("c");
    entry->takePending();
    EXPECT_EQ(entry->entry(c.landsIn), c.expected + "c");
    EXPECT_EQ(run->pendingEntry(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceEntryPendingTest,
    ::testing::Values(
        PendingCase{"first_empty", {"token", "count"}, {}, std::nullopt, "token", "token", "ab"},
        PendingCase{"skips_a_filled_field", {"token", "count"}, {{"token", "t"}}, std::nullopt, "count", "count", "ab"},
        PendingCase{
            "spaces_count_as_filled", {"token", "count"}, {{"token", " "}}, std::nullopt, "count", "count", "ab"},
        PendingCase{"all_filled_goes_to_the_first",
                    {"token", "count"},
                    {{"token", "t"}, {"count", "1"}},
                    std::nullopt,
                    "token",
                    "token",
                    "tab"},
        PendingCase{"the_focused_field_wins", {"token", "count"}, {}, std::string("count"), "token", "count", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceEntryTest, WithoutDefinitionsTheKeysStayPendingAndNothingIsScheduled) {
    auto entry = form({});
    run->setPendingEntry("x");
    entry->shown();
    EXPECT_EQ(scheduler.pendingCount(), 0u);
    entry->takePending();
    EXPECT_EQ(run->pendingEntry(), "x");
}

TEST_F(PreferenceEntryTest, AFormGoneBeforeItsFocusLeavesThePendingKeys) {
    auto entry = form({"token"});
    run->setPendingEntry("x");
    entry->shown();
    entry.reset();
    scheduler.advance(1);
    EXPECT_EQ(run->pendingEntry(), "x");
}

}  // namespace preference_entry_test
}  // namespace nimbril
