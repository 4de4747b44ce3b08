#include <gtest/gtest.h>

#include "app/sources/builtins/shortcuts/shortcut_symbols.h"
#include "app/sources/builtins/shortcuts/shortcuts_command.h"
#include "app/sources/builtins/shortcuts/shortcuts_output.h"

namespace nimbril::testing {
namespace shortcuts_output_test {

constexpr const char* kUUID = "0F8C6B1E-3A2D-4C5B-9E8F-1A2B3C4D5E6F";

TEST(ShortcutsOutputTest, ListLinesBecomeRecordsInOrder) {
    const std::string lowerUUID = "0f8c6b1e-3a2d-4c5b-9e8f-1a2b3c4d5e6f";
    const std::string output = "  Focus on (" + std::string(kUUID) +
                               ")\t\n\n"
                               "Lights off\r\n"
                               "Nap (20 min)\n"
                               "Lights off\n"
                               "Plan (weekly) (" +
                               lowerUUID +
                               ")\u2028"
                               "Odd (not-a-uuid)\n"
                               "\t \n";
    const std::vector<ShortcutInfo> expected{
        {"Focus on", kUUID},          {"Lights off", std::nullopt}, {"Nap (20 min)", std::nullopt},
        {"Lights off", std::nullopt}, {"Plan (weekly)", lowerUUID}, {"Odd (not-a-uuid)", std::nullopt}};
    EXPECT_EQ(ShortcutsOutput::parseList(output), expected);
    EXPECT_TRUE(ShortcutsOutput::parseList("").empty());
    EXPECT_TRUE(ShortcutsOutput::parseList(" \n\t\n").empty());
}

TEST(ShortcutsOutputTest, ErrorMessagesAreOneShortSentence) {
    struct Case {
        std::string errorOutput;
        std::string message;
    };
    const std::string hundred(100, 'x');
    const std::string eighty(80, 'y');
    const std::vector<Case> cases{
        {"\n  Error: The shortcut failed. (ShortcutsErrorDomain error 4)\nmore", "The shortcut failed."},
        {"Error: Waiting (for 3 seconds)", "Waiting (for 3 seconds)"},
        {"It broke (Error 7)", "It broke"},
        {"", "It stopped with an error."},
        {"Error:   ", "It stopped with an error."},
        {"error: lower case stays", "error: lower case stays"},
        {hundred, std::string(79, 'x') + "…"},
        {eighty, eighty},
        {std::string(81, 'z'), std::string(79, 'z') + "…"},
    };
    for (const Case& tested : cases)
        EXPECT_EQ(ShortcutsOutput::errorMessage(tested.errorOutput), tested.message) << tested.errorOutput;
}

TEST(ShortcutsOutputTest, ErrorOutputIsKeptOnlyUpToItsFirstNonBlankLine) {
    const std::string many(ShortcutsOutput::kMaxKeptErrorBytes, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::string kept;
    };
    const Case cases[] = {
        {"the first line ends the keeping", {"Error: gone\n", "more\n", "and more\n"}, "Error: gone\n"},
        {"blank lines go on", {"\n", "  \t\n", "Error: late\n", "after\n"}, "\n  \t\nError: late\n"},
        {"a long line in pieces", {"Err", "or: split", "\n", "after\n"}, "Error: split\n"},
        {"no line feed yet", {"Error: still"}, "Error: still"},
        {"blanks up to the limit", {many, "Error: too late\n"}, many},
        {"a piece over the limit", {"\n", many}, "\n" + many.substr(1)},
    };
    for (const auto& c : cases) {
        std::string kept;
        for (const auto& piece : c.pieces) ShortcutsOutput::keepErrorOutput(kept, piece);
        EXPECT_EQ(kept.size(), c.kept.size()) << c.name;
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST(ShortcutsOutputTest, SymbolsByTheWordsOfTheName) {
    struct Case {
        const char* name;
        const char* symbol;
    };
    for (const Case& tested : {Case{"Turn On Do Not Disturb", "moon.fill"}, Case{"DO NOT DISTURB", "moon.fill"},
                               Case{"Lights off", "lightbulb.fill"}, Case{"Morning lights", "lightbulb.fill"},
                               Case{"Lightning", "square.2.layers.3d.fill"}, Case{"Send e-mail", "envelope.fill"},
                               Case{"AC on", "thermometer.medium"}, Case{"", "square.2.layers.3d.fill"}})
        EXPECT_EQ(ShortcutSymbols::symbol(tested.name), tested.symbol) << tested.name;
}

TEST(ShortcutsOutputTest, CommandLinesAndTimeLimitSentences) {
    using Arguments = std::vector<std::string>;
    EXPECT_EQ(ShortcutsCommand::listArguments(std::nullopt), (Arguments{"list", "--show-identifiers"}));
    EXPECT_EQ(ShortcutsCommand::listArguments(""), (Arguments{"list", "--show-identifiers"}));
    EXPECT_EQ(ShortcutsCommand::listArguments("Home Scenes"),
              (Arguments{"list", "--show-identifiers", "--folder-name", "Home Scenes"}));
    EXPECT_EQ(ShortcutsCommand::runArguments({"Focus on", kUUID}), (Arguments{"run", kUUID}));
    EXPECT_EQ(ShortcutsCommand::runArguments({"-v", std::nullopt}), (Arguments{"run", "-v"}));
    EXPECT_EQ(ShortcutsCommand::timeLimitMessage(15), "Shortcuts didn’t answer. Try again.");
    EXPECT_EQ(ShortcutsCommand::timeLimitMessage(600), "Stopped after 10 minutes.");
}

}  // namespace shortcuts_output_test
}  // namespace nimbril::testing
