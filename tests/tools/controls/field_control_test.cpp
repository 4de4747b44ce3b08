#include "app/tools/controls/field_control.h"

#include <gtest/gtest.h>

#include "app/tools/controls/code_height.h"

namespace nimbril {
namespace field_control_test {

std::vector<ToolOption> options(std::vector<std::string> titles) {
    std::vector<ToolOption> made;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        made.push_back({"o" + std::to_string(i), titles[i]});
    }
    return made;
}

ToolField choiceField(std::vector<std::string> titles, bool labelled = true) {
    ToolField field{.id = "c", .kind = {ToolFieldKind::Choice{options(std::move(titles))}}};
    if (labelled) {
        field.label = "Pick";
    }
    return field;
}

TEST(FieldControl, ChoosesSegmentsOrMenuByCountAndTitleLength) {
    struct Case {
        std::vector<std::string> titles;
        FieldControl control;
        FieldControls::LabelPlace label;
    };
    const Case cases[] = {
        {{"Long title one", "Long title two", "Three", "Four", "Five"},
         FieldControl::segments,
         FieldControls::LabelPlace::above},
        {{"alpha", "bravo", "charl", "delta", "echoo", "foxtr"},
         FieldControl::segments,
         FieldControls::LabelPlace::above},
        {{"alpha", "bravo", "charlie", "delta", "echoo", "foxtr"},
         FieldControl::menu,
         FieldControls::LabelPlace::beside},
        {{"a", "b", "c", "d", "e", "f", "g"}, FieldControl::segments, FieldControls::LabelPlace::above},
        {{"a", "b", "c", "d", "e", "f", "g", "h"}, FieldControl::menu, FieldControls::LabelPlace::beside},
        // Five characters as a person counts them, though more bytes.
        {{"émigr", "naïve", "a", "b", "c", "d"}, FieldControl::segments, FieldControls::LabelPlace::above},
    };
    for (const auto& c : cases) {
        const ToolField field = choiceField(c.titles);
        EXPECT_EQ(FieldControls::of(field), c.control) << c.titles.size() << " " << c.titles[2];
        EXPECT_EQ(FieldControls::labelPlace(field), c.label) << c.titles.size();
    }
    EXPECT_EQ(FieldControls::labelPlace(choiceField({"a", "b", "c", "d", "e", "f", "g", "h"}, false)),
              FieldControls::LabelPlace::none);
}

TEST(FieldControl, ChoosesStepperOrNumberInput) {
    struct Case {
        ToolFieldKind::Number number;
        FieldControl control;
    };
    const Case cases[] = {
        {{1.0, 10.0, 1.0, {}}, FieldControl::stepper},
        {{1.0, 10.0, 0.5, {}}, FieldControl::numberInput},
        {{1.0, 500.0, 1.0, {}}, FieldControl::numberInput},
        {{0.0, 100.0, 1.0, {}}, FieldControl::stepper},
        {{0.0, 10.0, 1.5, {}}, FieldControl::numberInput},
        {{1.0, {}, 1.0, {}}, FieldControl::numberInput},
        {{{}, {}, {}, {}}, FieldControl::numberInput},
        // Min above max: a read-out, never a stepper over an empty range.
        {{10.0, 1.0, 1.0, {}}, FieldControl::numberInput},
    };
    for (const auto& c : cases) {
        const ToolField field{.id = "n", .label = "Count", .kind = {c.number}};
        EXPECT_EQ(FieldControls::of(field), c.control) << c.number.min.value_or(-1) << " " << c.number.max.value_or(-1);
        EXPECT_EQ(FieldControls::labelPlace(field), c.control == FieldControl::stepper
                                                        ? FieldControls::LabelPlace::none
                                                        : FieldControls::LabelPlace::above);
    }
}

TEST(FieldControl, FallsBackWithoutWriting) {
    const ToolFieldKind::Number noMin{};
    const ToolFieldKind::Number minFive{5.0, {}, {}, {}};
    EXPECT_EQ(FieldControls::number(std::nullopt, noMin), 0);
    EXPECT_EQ(FieldControls::number(std::nullopt, minFive), 5);
    EXPECT_EQ(FieldControls::number(ToolValue::text("7"), minFive), 5);
    EXPECT_EQ(FieldControls::number(ToolValue::number(7), minFive), 7);

    const auto opts = options({"One", "Two"});
    EXPECT_EQ(FieldControls::choice(std::nullopt, opts), "o0");
    EXPECT_EQ(FieldControls::choice(std::nullopt, {}), "");
    EXPECT_EQ(FieldControls::choice(ToolValue::choice("gone"), opts), "gone");

    EXPECT_EQ(FieldControls::text(ToolValue::number(3)), "");
    EXPECT_EQ(FieldControls::text(ToolValue::text("hi")), "hi");
    EXPECT_FALSE(FieldControls::toggle(std::nullopt));
    EXPECT_TRUE(FieldControls::toggle(ToolValue::flag(true)));
    EXPECT_TRUE(FieldControls::files(ToolValue::text("x")).empty());
    EXPECT_EQ(FieldControls::files(ToolValue::files({"file:///a"})), std::vector<std::string>{"file:///a"});
    EXPECT_TRUE(FieldControls::pairs(std::nullopt).empty());
}

TEST(FieldControl, PlaceholdersAndRecents) {
    struct Case {
        std::optional<std::string> language;
        std::optional<std::string> placeholder;
        std::string shown;
    };
    const Case cases[] = {{"json", {}, "JSON"}, {"prose", {}, ""}, {{}, {}, ""}, {"json", "Paste here", "Paste here"}};
    for (const auto& c : cases) {
        const ToolField field{.id = "c", .kind = {ToolFieldKind::Code{c.language}}, .placeholder = c.placeholder};
        EXPECT_EQ(FieldControls::codePlaceholder(field), c.shown);
    }
    ToolField color{.id = "col", .kind = {ToolFieldKind::Color{}}};
    EXPECT_EQ(FieldControls::colorPlaceholder(color), "#7C3AED");
    EXPECT_TRUE(FieldControls::colorShowsRecents(color));
    color.width = ToolField::Width::half;
    EXPECT_FALSE(FieldControls::colorShowsRecents(color));
    color.width = ToolField::Width::full;
    EXPECT_TRUE(FieldControls::colorShowsRecents(color));
}

TEST(CodeHeight, CountsRowsOfUtf8Bytes) {
    struct Case {
        std::string text;
        std::string placeholder;
        double width;
        double height;
    };
    std::string twoByte;
    for (int i = 0; i < 40; ++i) {
        twoByte += "é";
    }
    const Case cases[] = {
        {"", "", 400, 16},
        {"a\nb\nc", "", 400, 44},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", "", 400, 114},
        {"a\nb\nc\n", "", 400, 58},
        {std::string(130, 'x'), "", 400, 44},  // 60 a row: 3 rows
        {std::string(41, 'x'), "", 100, 44},   // 20 a row, not 15
        {std::string(40, 'x'), "", 100, 30},
        {twoByte, "", 400, 30},  // 80 bytes at 60 a row
        {"", "one\ntwo", 400, 30},
        {"x", "one\ntwo", 400, 16},
        {std::string(100000, 'x'), "", 400, 114},
        {"a", "", std::numeric_limits<double>::quiet_NaN(), 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codeHeight(c.text, c.placeholder, c.width), c.height) << c.text.substr(0, 20) << " @" << c.width;
    }
    EXPECT_EQ(staticLineLimit(true), 8);
    EXPECT_EQ(staticLineLimit(false), 1);
}

}  // namespace field_control_test
}  // namespace nimbril
