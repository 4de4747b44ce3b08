#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/colors/color_tool.h"
#include "app/tools/colors/contrast.h"
#include "app/tools/colors/contrast_tool.h"
#include "app/tools/kit/color_format.h"
#include "app/tools/kit/color_parser.h"
#include "tests/support/comma_locale.h"
#include "tests/support/wall_clock.h"
#include "tests/support/builtin_tools_rig.h"

namespace nimbril {
namespace color_tools_test {

using Blocks = std::vector<ToolBlock>;

ToolBlock text(std::string t) { return ToolBlock{ToolBlock::Text{std::move(t)}}; }
ToolBlock swatch(std::string hex) { return ToolBlock{ToolBlock::Color{std::move(hex)}}; }

std::vector<std::string> rowNames(const ToolBlock& block) {
    std::vector<std::string> names;
    if (const auto* table = block.as<ToolBlock::Table>())
        for (const ToolPair& row : table->rows) names.push_back(row.name);
    return names;
}

std::string rowValue(const ToolBlock& block, const std::string& name) {
    if (const auto* table = block.as<ToolBlock::Table>())
        for (const ToolPair& row : table->rows)
            if (row.name == name) return row.value;
    return "(no row " + name + ")";
}

Blocks runTool(NotchTool& tool, const std::string& action, const ToolValues& values) {
    Blocks answer;
    bool answered = false;
    tool.run(action, values, RunContext{}, [&](Result<std::vector<ToolBlock>, ToolError> result) {
        answered = true;
        ASSERT_TRUE(result.ok());
        answer = std::move(result).value();
    });
    EXPECT_TRUE(answered);
    return answer;
}

const std::vector<std::string> kEightRows{"RGB", "HSL", "HSB", "OKLCH", "Display P3", "SwiftUI", "UIKit", "AppKit"};

TEST(ColorTool, Answers) {
    const Blocks unreadable{ToolBlock::status("Can’t read that as a color", Tone::Warning),
                            text("Try a hex like #7C3AED, rgb(124 58 237), hsl(262 83% 58%), oklch(54% 0.25 293), a "
                                 "CSS name, or SwiftUI code.")};
    EXPECT_EQ(ColorTool::blocks(""), Blocks{});
    EXPECT_EQ(ColorTool::blocks(" \n\t"), Blocks{});
    EXPECT_EQ(ColorTool::blocks("not a colour"), unreadable);

    const Blocks violet = ColorTool::blocks("#7c3aed");
    ASSERT_EQ(violet.size(), 2u);
    EXPECT_EQ(violet[0], swatch("#7C3AED"));
    EXPECT_EQ(rowNames(violet[1]), kEightRows);
    EXPECT_EQ(rowValue(violet[1], "RGB"), "rgb(124, 58, 237)");
    EXPECT_EQ(rowValue(violet[1], "HSL"), "hsl(262, 83%, 58%)");

    const Blocks black = ColorTool::blocks("black");
    ASSERT_EQ(black.size(), 2u);
    EXPECT_EQ(black[0], swatch("#000000"));
    std::vector<std::string> nine{"CSS name"};
    nine.insert(nine.end(), kEightRows.begin(), kEightRows.end());
    EXPECT_EQ(rowNames(black[1]), nine);
    EXPECT_EQ(rowValue(black[1], "CSS name"), "black");

    const Blocks green = ColorTool::blocks("color(display-p3 0 1 0)");
    ASSERT_EQ(green.size(), 3u);
    EXPECT_EQ(green[0], swatch("#00FB29"));
    EXPECT_EQ(green[1], text("Outside sRGB, so HEX, RGB, HSL and HSB show the closest sRGB color."));
    EXPECT_EQ(rowValue(green[2], "Display P3"), "color(display-p3 0 1 0)");
    EXPECT_EQ(rowValue(green[2], "SwiftUI"), "Color(.displayP3, red: 0, green: 1, blue: 0)");

    const Blocks translucent = ColorTool::blocks("rgb(124 58 237 / 50%)");
    ASSERT_EQ(translucent.size(), 2u);
    EXPECT_EQ(translucent[0], swatch("#7C3AED80"));
    EXPECT_EQ(rowNames(translucent[1]), kEightRows);
}

TEST(ColorTool, PickedCopiesInTheChosenFormat) {
    struct Case {
        std::string action;
        std::string color;
        std::optional<ToolValue> format;
        std::optional<std::string> copied;
    };
    const Case cases[] = {
        {"picked", "#7C3AED", ToolValue::choice("oklch"), "oklch(54.1% 0.247 293)"},
        {"picked", "#7C3AED", ToolValue::choice("sepia"), "#7C3AED"},  // a format that no longer exists
        {"picked", "#7C3AED", ToolValue::text("rgb"), "#7C3AED"},      // not a choice
        {"picked", "#7C3AED", std::nullopt, "#7C3AED"},
        {"picked", "#7C3AED", ToolValue::choice("swiftUI"), "Color(red: 0.486, green: 0.227, blue: 0.929)"},
        {"picked", "zzz", ToolValue::choice("oklch"), std::nullopt},
        {"convert", "#7C3AED", ToolValue::choice("oklch"), std::nullopt},
        {"", "#7C3AED", ToolValue::choice("oklch"), std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryPasteboard pasteboard;
        ColorTool tool({.pasteboard = pasteboard});
        ToolValues values;
        values.values.emplace("color", ToolValue::text(c.color));
        if (c.format) values.values.emplace("format", *c.format);
        const Blocks answer = runTool(tool, c.action, values);
        EXPECT_EQ(pasteboard.text, c.copied) << c.action << " " << c.color;
        Blocks expected = ColorTool::blocks(c.color);
        if (c.copied) {
            EXPECT_EQ(pasteboard.writes, 1);
            EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::plain);
            expected.insert(expected.begin(), ToolBlock::status("Copied " + *c.copied, Tone::Positive));
        } else {
            EXPECT_EQ(pasteboard.writes, 0);
        }
        EXPECT_EQ(answer, expected) << c.action << " " << c.color;
    }
}

TEST(ColorTool, Declaration) {
    const ToolDescriptor d = ColorTool::declaration();
    EXPECT_EQ(d.id, "tool.color");
    ASSERT_EQ(d.fields.size(), 2u);
    EXPECT_TRUE(d.fields[0].kind.is<ToolFieldKind::Color>());
    const auto* choice = d.fields[1].kind.as<ToolFieldKind::Choice>();
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->options.size(), 9u);
    EXPECT_EQ(choice->options[5], (ToolOption{"displayP3", "Display P3"}));
    EXPECT_EQ(d.fields[1].defaultValue, ToolValue::choice("hex"));
    ASSERT_EQ(d.actions.size(), 2u);
    EXPECT_EQ(d.actions[1].id, "picked");
    EXPECT_EQ(d.actions[1].hidden, true);
}

struct ContrastCase {
    std::string foreground;
    std::string background;
    std::string headline;
    std::string verdict;
    std::vector<std::string> levels;  // the four level rows' values
    std::string apca;
};

TEST(ContrastTool, Answers) {
    const testing::PinnedLocale english("en_US", "UTC");
    const std::string pass = "Pass";
    const ContrastCase cases[] = {
        {"#FFFFFF",
         "#7C3AED",
         "5.69:1",
         "Passes AA for all text, AAA for large text",
         {pass, pass, "Fail · needs 7:1", pass},
         "Lc −82.8 · Body text"},
        {"#7C3AED",
         "#FFFFFF",
         "5.69:1",
         "Passes AA for all text, AAA for large text",
         {pass, pass, "Fail · needs 7:1", pass},
         "Lc 77.5 · Body text"},
        {"black", "white", "21:1", "Passes AAA for all text", {pass, pass, pass, pass}, "Lc 106.0 · Any text"},
        {"white", "black", "21:1", "Passes AAA for all text", {pass, pass, pass, pass}, "Lc −107.9 · Any text"},
        {"#777777",
         "white",
         "4.47:1",
         "Passes AA for large text only",
         {"Fail · needs 4.5:1", pass, "Fail · needs 7:1", "Fail · needs 4.5:1"},
         "Lc 71.1 · Labels and large body text"},
        {"#123456",
         "#123456",
         "1:1",
         "Fails for all text sizes",
         {"Fail · needs 4.5:1", "Fail · needs 3:1", "Fail · needs 7:1", "Fail · needs 4.5:1"},
         "Lc 0.0 · Not readable"},
        // Translucent backgrounds are laid over white; 128/255 is not quite a half.
        {"#FFFFFF",
         "rgb(124 58 237 / 50%)",
         "2.25:1",
         "Fails for all text sizes",
         {"Fail · needs 4.5:1", "Fail · needs 3:1", "Fail · needs 7:1", "Fail · needs 4.5:1"},
         ""},
        {"#FFFFFF",
         "#7C3AED80",
         "2.26:1",
         "Fails for all text sizes",
         {"Fail · needs 4.5:1", "Fail · needs 3:1", "Fail · needs 7:1", "Fail · needs 4.5:1"},
         ""},
    };
    for (const ContrastCase& c : cases) {
        const Blocks blocks = ContrastTool::blocks(c.foreground, c.background);
        ASSERT_GE(blocks.size(), 3u) << c.foreground << " on " << c.background;
        EXPECT_EQ(blocks[0], (ToolBlock{ToolBlock::Headline{c.headline, c.verdict}})) << c.foreground;
        const auto* table = blocks[2].as<ToolBlock::Table>();
        ASSERT_TRUE(table);
        ASSERT_EQ(table->rows.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(table->rows[i].name, Contrast::rowName(Contrast::allLevels[i]));
            EXPECT_EQ(table->rows[i].value, c.levels[i]) << c.foreground << " on " << c.background << " " << i;
            EXPECT_EQ(table->rows[i].tone, c.levels[i] == pass ? Tone::Positive : Tone::Critical);
        }
        EXPECT_EQ(table->rows[4].name, "APCA");
        if (!c.apca.empty()) {
            EXPECT_EQ(table->rows[4].value, c.apca) << c.foreground << " on " << c.background;
        }
        EXPECT_EQ(table->rows[4].tone, std::nullopt);
        const bool translucent = ColorParser::parse(c.background)->alpha < 1;
        EXPECT_EQ(blocks.size(), translucent ? 4u : 3u);
        if (translucent) {
            EXPECT_EQ(blocks[3], text("The background is translucent, so it’s measured over white."));
        }
    }
}

TEST(ContrastTool, RowNamesAndSpecimens) {
    const std::vector<std::string> names{"AA · normal text", "AA · large text", "AAA · normal text", "AAA · large text",
                                         "APCA"};
    EXPECT_EQ(rowNames(ContrastTool::blocks("#fff", "#000")[2]), names);
    struct Case {
        std::string foreground;
        std::string background;
        ToolBlock specimen;
    };
    const Case cases[] = {
        {"#fff", "#7c3aed", ToolBlock{ToolBlock::Specimen{"#FFFFFF", "#7C3AED"}}},
        {"color(display-p3 0 1 0)", "black", ToolBlock{ToolBlock::Specimen{"color(display-p3 0 1 0)", "#000000"}}},
        {"rgb(0 0 0 / 50%)", "white", ToolBlock{ToolBlock::Specimen{"#00000080", "#FFFFFF"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ContrastTool::blocks(c.foreground, c.background)[1], c.specimen);
    // A translucent text colour is blended over the background and gets no note.
    EXPECT_EQ(ContrastTool::blocks("rgb(0 0 0 / 50%)", "white").size(), 3u);
}

TEST(ContrastTool, UnreadableAndEmpty) {
    auto unreadable = [](const std::string& which) {
        return Blocks{ToolBlock::status("Can’t read the " + which + " color", Tone::Warning),
                      text("Use a hex like #7C3AED, rgb(…), hsl(…), oklch(…) or a CSS name, or pick it from the "
                           "screen.")};
    };
    struct Case {
        std::string foreground;
        std::string background;
        Blocks answer;
    };
    const Case cases[] = {
        {"zzz", "#7C3AED", unreadable("text")},
        {"#FFFFFF", "zzz", unreadable("background")},
        {"zzz", "zzz", unreadable("text")},
        {"", "#7C3AED", {}},
        {"zzz", " \n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ContrastTool::blocks(c.foreground, c.background), c.answer) << c.foreground;
}

TEST(ContrastTool, SwapRevisesTheValues) {
    ContrastTool tool;
    ToolValues both;
    both.values.emplace("foreground", ToolValue::text("#FFFFFF"));
    both.values.emplace("background", ToolValue::text("#7C3AED"));
    const auto swapped = tool.revise(both, ToolTrigger::action("swap"));
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->text("foreground"), "#7C3AED");
    EXPECT_EQ(swapped->text("background"), "#FFFFFF");
    const Blocks answer = runTool(tool, "swap", *swapped);
    ASSERT_GE(answer.size(), 3u);
    EXPECT_EQ(rowValue(answer[2], "APCA"), "Lc 77.5 · Body text");

    ToolValues one;
    one.values.emplace("foreground", ToolValue::text("#FFFFFF"));
    const auto moved = tool.revise(one, ToolTrigger::action("swap"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->find("foreground"), nullptr);
    EXPECT_EQ(moved->text("background"), "#FFFFFF");

    EXPECT_EQ(tool.revise(both, ToolTrigger::action("check")), std::nullopt);
    EXPECT_EQ(tool.revise(both, ToolTrigger::field("swap")), std::nullopt);
}

TEST(ContrastTool, ApcaTextAndUse) {
    struct Case {
        double lc;
        std::string locale;
        std::string text;
    };
    const Case cases[] = {{-82.84, "en_US", "−82.8"}, {106, "en_US", "106.0"},  {0, "en_US", "0.0"},
                          {-0.04, "en_US", "0.0"},    {77.45, "en_US", "77.5"}, {-82.84, "de_DE", "−82,8"}};
    for (const Case& c : cases) EXPECT_EQ(ContrastTool::apcaText(c.lc, c.locale), c.text) << c.lc;
    struct Use {
        double lc;
        std::string text;
    };
    const Use uses[] = {{-95, "Any text"},
                        {90, "Any text"},
                        {89.9, "Body text"},
                        {-75, "Body text"},
                        {60, "Labels and large body text"},
                        {45, "Headlines and large text"},
                        {-30, "Placeholder and disabled text"},
                        {15, "Non-text elements only"},
                        {14.9, "Not readable"}};
    for (const Use& u : uses) EXPECT_EQ(Contrast::apcaUse(u.lc), u.text) << u.lc;
}

TEST(ContrastTool, OnlyTheApcaFigureFollowsTheLocale) {
    const testing::PinnedLocale german("de_DE", "UTC");
    ASSERT_EQ(std::string(icu::Locale::getDefault().getName()), "de_DE");
    const Blocks blocks = ContrastTool::blocks("#FFFFFF", "#7C3AED");
    ASSERT_GE(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].as<ToolBlock::Headline>()->text, "5.69:1");
    EXPECT_EQ(rowValue(blocks[2], "APCA"), "Lc −82,8 · Body text");
    EXPECT_EQ(rowValue(blocks[2], "AAA · normal text"), "Fail · needs 7:1");
}

TEST(ColorTool, NumbersIgnoreTheCLocale) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    struct Case {
        std::string text;
        ColorFormat format;
        std::string written;
    };
    const Case cases[] = {
        {"rgb(48.6% 22.7% 92.9%)", ColorFormat::hex, "#7C3AED"},
        {"#7C3AED", ColorFormat::oklch, "oklch(54.1% 0.247 293)"},
        {"UIColor(red: 0.5, green: 0.2, blue: 0.1, alpha: 0.8)", ColorFormat::uiKit,
         "UIColor(red: 0.5, green: 0.2, blue: 0.1, alpha: 0.8)"},
        {"0.5 0.2 0.9", ColorFormat::rgb, "rgb(128, 51, 230)"},
    };
    for (const Case& c : cases) {
        const auto color = ColorParser::parse(c.text);
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(ColorFormats::string(c.format, *color), c.written);
    }
}

TEST(BuiltinTools, ColorAndContrastAreRealTools) {
    MemoryPasteboard pasteboard;
    testing::BuiltinToolsRig rig;
    rig.services.pasteboard = pasteboard;
    for (const auto& tool : BuiltinTools::make(rig.services)) {
        const std::string& id = tool->descriptor().id;
        if (id == "tool.color") {
            EXPECT_NE(dynamic_cast<ColorTool*>(tool.get()), nullptr);
            ToolValues values;
            values.values.emplace("color", ToolValue::text("#7c3aed"));
            runTool(*tool, "picked", values);
            EXPECT_EQ(pasteboard.text, "#7C3AED");
        }
        if (id == "tool.contrast") {
            EXPECT_NE(dynamic_cast<ContrastTool*>(tool.get()), nullptr);
        }
    }
    EXPECT_EQ(pasteboard.writes, 1);
}

}  // namespace color_tools_test
}  // namespace nimbril
