#include "app/tools/tool_form_layout.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace tool_form_layout_test {

using namespace ToolFormLayout;

ToolField field(std::string id, ToolFieldKind kind, std::optional<ToolValue> defaultValue = std::nullopt) {
    ToolField made;
    made.id = std::move(id);
    made.kind = std::move(kind);
    made.defaultValue = std::move(defaultValue);
    return made;
}

const ToolFieldKind kToggle{ToolFieldKind::Toggle{}};
const ToolFieldKind kText{ToolFieldKind::Text{}};

TEST(ToolConditions, TheControllingFieldIsReadAsText) {
    const std::vector<ToolField> fields{
        field("flag", kToggle),
        field("flagOn", kToggle, ToolValue::flag(true)),
        field("format", {ToolFieldKind::Choice{{{"png", "PNG"}, {"jpeg", "JPEG"}}}}),
        field("empty", {ToolFieldKind::Choice{}}),
        field("size", {ToolFieldKind::Number{}}, ToolValue::number(3)),
        field("name", kText, ToolValue::text("Yes")),
        field("textDefaultNumber", kText, ToolValue::number(3)),
    };
    struct Case {
        const char* name;
        ToolValues values;
        ToolCondition condition;
        bool met;
    };
    const Case cases[] = {
        {"a missing field with no value reads false", {}, {"ghost", {"false"}}, true},
        {"a missing field does not read true", {}, {"ghost", {"true"}}, false},
        {"a value under an id no field has counts", {{{"ghost", ToolValue::choice("png")}}}, {"ghost", {"png"}}, true},
        {"an untouched toggle reads false", {}, {"flag", {"false"}}, true},
        {"a toggle's default true reads true", {}, {"flagOn", {"true"}}, true},
        {"a stored value wins over the default", {{{"flagOn", ToolValue::flag(false)}}}, {"flagOn", {"true"}}, false},
        {"an untouched choice reads its first option", {}, {"format", {"png"}}, true},
        {"a picked choice reads its id", {{{"format", ToolValue::choice("jpeg")}}}, {"format", {"png"}}, false},
        {"a choice without options is never met", {}, {"empty", {"false", ""}}, false},
        {"a number reads false", {{{"size", ToolValue::number(1)}}}, {"size", {"false"}}, true},
        {"a number default reads false", {}, {"size", {"3"}}, false},
        {"comparison is exact", {}, {"name", {"yes"}}, false},
        {"a text default is read", {}, {"name", {"Yes"}}, true},
        {"a default of another case reads false", {}, {"textDefaultNumber", {"false"}}, true},
        {"a stored number skips the choice's default", {{{"format", ToolValue::number(2)}}}, {"format", {"png"}}, true},
        {"an empty list never holds", {}, {"flag", {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isMet(c.condition, c.values, fields), c.met);
    }
}

TEST(ToolConditions, SatisfyingValues) {
    EXPECT_EQ((ToolCondition{"f", {"false", "true"}}.satisfyingValue()), ToolValue::flag(false));
    EXPECT_EQ((ToolCondition{"f", {"true"}}.satisfyingValue()), ToolValue::flag(true));
    EXPECT_EQ((ToolCondition{"f", {"jpeg", "png"}}.satisfyingValue()), ToolValue::choice("jpeg"));
    EXPECT_EQ((ToolCondition{"f", {}}.satisfyingValue()), std::nullopt);
}

TEST(ToolFormVisibility, FieldsAndButtonsFollowTheirConditions) {
    ToolDescriptor d{"t", "T", "i"};
    ToolField shown = field("advanced", kToggle);
    ToolField hidden = field("depth", {ToolFieldKind::Number{}});
    hidden.showWhen = ToolCondition{"advanced", {"true"}};
    d.fields = {shown, hidden, field("name", kText)};
    using Role = VeskAction::Role;
    d.actions = {{"run", "Run", std::nullopt, Role::Primary},
                 {"secret", "Secret", std::nullopt, Role::Default, true, ToolCondition{"advanced", {"false"}}},
                 {"deep", "Deep", std::nullopt, Role::Default, false, ToolCondition{"advanced", {"true"}}},
                 {"plain", "Plain", std::nullopt, Role::Default, false}};
    const auto ids = [](const auto& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.id);
        return out;
    };
    EXPECT_EQ(ids(visibleFields(d, {})), (std::vector<std::string>{"advanced", "name"}));
    EXPECT_EQ(ids(buttons(d, {})), (std::vector<std::string>{"run", "plain"})) << "hidden actions are never buttons";
    const ToolValues on{{{"advanced", ToolValue::flag(true)}}};
    EXPECT_EQ(ids(visibleFields(d, on)), (std::vector<std::string>{"advanced", "depth", "name"}));
    EXPECT_EQ(ids(buttons(d, on)), (std::vector<std::string>{"run", "deep", "plain"}));
}

TEST(FractionalRowTest, WidthsAndPlaces) {
    struct Case {
        const char* name;
        std::vector<double> fractions;
        double width;
        std::vector<double> widths;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {"two halves", {0.5, 0.5}, 400, {196, 196}, {0, 204}},
        {"three thirds", {1.0 / 3, 1.0 / 3, 1.0 / 3}, 400, {128, 128, 128}, {0, 136, 272}},
        {"one full", {1}, 400, {400}, {0}},
        {"a tiny share is no width, and the next still moves by the gap", {0.01, 0.5}, 400, {0, 196}, {0, 8}},
        {"none", {}, 400, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FractionalRow row{c.fractions, 8};
        const auto widths = row.widths(c.width);
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.widths[i], 1e-9);
        const auto xs = row.positions(0, c.width);
        ASSERT_EQ(xs.size(), c.xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-9);
    }
    EXPECT_EQ(FractionalRow::measuredWidth(std::nullopt), 440);
    EXPECT_EQ(FractionalRow::measuredWidth(300), 300);
    EXPECT_EQ(fraction(std::nullopt), 1.0);
    EXPECT_EQ(fraction(ToolField::Width::full), 1.0);
    EXPECT_EQ(fraction(ToolField::Width::half), 0.5);
    EXPECT_EQ(fraction(ToolField::Width::third), 1.0 / 3.0);
}

ToolField sized(const char* id, std::optional<ToolField::Width> width, ToolFieldKind kind = kText) {
    ToolField made = field(id, std::move(kind));
    made.width = width;
    return made;
}

TEST(ToolFormLines, FieldsShareLinesWhileTheyFit) {
    using W = ToolField::Width;
    const ToolFieldKind stepper{ToolFieldKind::Number{1, 10, 1}};
    const ToolFieldKind longRange{ToolFieldKind::Number{0, 1000, 1}};
    struct Case {
        const char* name;
        std::vector<ToolField> fields;
        std::vector<std::vector<std::string>> lines;
    };
    const Case cases[] = {
        {"half, half, third, third, third",
         {sized("a", W::half), sized("b", W::half), sized("c", W::third), sized("d", W::third), sized("e", W::third)},
         {{"a", "b"}, {"c", "d", "e"}}},
        {"half, third, third", {sized("a", W::half), sized("b", W::third), sized("c", W::third)}, {{"a", "b"}, {"c"}}},
        {"width-less toggles share",
         {sized("a", std::nullopt, kToggle), sized("b", std::nullopt, kToggle), sized("c", std::nullopt, kToggle)},
         {{"a", "b", "c"}}},
        {"a toggle and a stepper share",
         {sized("a", std::nullopt, kToggle), sized("b", std::nullopt, stepper)},
         {{"a", "b"}}},
        {"a 1000-step number stands alone",
         {sized("a", std::nullopt, kToggle), sized("b", std::nullopt, longRange)},
         {{"a"}, {"b"}}},
        {"a full toggle stands alone",
         {sized("a", std::nullopt, kToggle), sized("b", W::full, kToggle)},
         {{"a"}, {"b"}}},
        {"a text field breaks a run",
         {sized("a", W::half), sized("b", std::nullopt), sized("c", W::half)},
         {{"a"}, {"b"}, {"c"}}},
        {"a half after toggles starts anew", {sized("a", std::nullopt, kToggle), sized("b", W::half)}, {{"a"}, {"b"}}},
        {"a toggle after a half starts anew", {sized("a", W::half), sized("b", std::nullopt, kToggle)}, {{"a"}, {"b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::string>> got;
        for (const auto& line : lines(c.fields)) {
            got.emplace_back();
            for (const ToolField& f : line) got.back().push_back(f.id);
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(ToolFieldControls, StepperRule) {
    struct Case {
        const char* name;
        ToolFieldKind::Number number;
        bool stepper;
    };
    const Case cases[] = {
        {"1 to 10 by 1", {1, 10, 1}, true},        {"by a half", {1, 10, 0.5}, false},
        {"1 to 500 by 1", {1, 500, 1}, false},     {"0 to 100 by 1", {0, 100, 1}, true},
        {"0 to 1000 by 10", {0, 1000, 10}, true},  {"no bounds", {std::nullopt, std::nullopt, 1}, false},
        {"no step", {0, 10, std::nullopt}, false}, {"by 2.5", {0, 10, 2.5}, false},
        {"min above max", {10, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isStepper(c.number), c.stepper);
    }
}

std::vector<ToolOption> options(std::vector<const char*> titles) {
    std::vector<ToolOption> made;
    for (const char* title : titles) made.push_back({title, title});
    return made;
}

TEST(ToolFieldControls, MenuRule) {
    struct Case {
        const char* name;
        std::vector<ToolOption> options;
        bool menu;
    };
    const Case cases[] = {
        {"five long titles", options({"Alpha one", "Beta two", "Gamma", "Delta", "Epsilon"}), false},
        {"six titles of five letters", options({"Alpha", "Bravo", "Delta", "Gamma", "Kappa", "Sigma"}), false},
        {"six with one of seven letters", options({"Alpha", "Bravo", "Delta", "Gamma", "Kappa", "Epsilon"}), true},
        {"seven short", options({"a", "b", "c", "d", "e", "f", "g"}), false},
        {"eight short", options({"a", "b", "c", "d", "e", "f", "g", "h"}), true},
        {"graphemes, not bytes", options({"é́", "日本語", "👍🏽", "d", "e", "fffff"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choiceIsMenu(c.options), c.menu);
    }
}

TEST(ToolFieldControls, FallbacksAndPlaceholders) {
    EXPECT_EQ(choiceFallback(options({"a", "b"})), "a");
    EXPECT_EQ(choiceFallback({}), "");
    EXPECT_EQ(numberFallback({}), 0);
    EXPECT_EQ(numberFallback({5}), 5);
    ToolField code = field("c", {ToolFieldKind::Code{"json"}});
    EXPECT_EQ(codePlaceholder(code), "JSON");
    code.kind = {ToolFieldKind::Code{"prose"}};
    EXPECT_EQ(codePlaceholder(code), "");
    code.kind = {ToolFieldKind::Code{}};
    EXPECT_EQ(codePlaceholder(code), "");
    code.placeholder = "Paste";
    EXPECT_EQ(codePlaceholder(code), "Paste");
}

}  // namespace tool_form_layout_test
}  // namespace nimbril
