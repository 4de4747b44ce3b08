#include "app/tools/tool_values.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/tools/tool_formatting.h"

namespace nimbril {
namespace tool_values_test {

const ToolFieldKind kText{ToolFieldKind::Text{}};
const ToolFieldKind kCode{ToolFieldKind::Code{"json"}};
const ToolFieldKind kColor{ToolFieldKind::Color{}};
const ToolFieldKind kChoice{ToolFieldKind::Choice{{{"a", "A"}}}};
const ToolFieldKind kNumber{ToolFieldKind::Number{}};
const ToolFieldKind kToggle{ToolFieldKind::Toggle{}};
const ToolFieldKind kFile{ToolFieldKind::File{{"public.item"}, false}};
const ToolFieldKind kPairs{ToolFieldKind::Pairs{}};

TEST(ToolValueCoercion, FitsAValueToAKind) {
    struct Case {
        const char* name;
        ToolValue value;
        ToolFieldKind kind;
        std::optional<ToolValue> fitted;
    };
    const ToolPair row{"n", "v"};
    const Case cases[] = {
        {"text to text", ToolValue::text("b"), kText, ToolValue::text("b")},
        {"choice to text", ToolValue::choice("b"), kText, ToolValue::text("b")},
        {"choice to code", ToolValue::choice("b"), kCode, ToolValue::text("b")},
        {"choice to colour", ToolValue::choice("#fff"), kColor, ToolValue::text("#fff")},
        {"number to text", ToolValue::number(1), kText, std::nullopt},
        {"text to choice", ToolValue::text("b"), kChoice, ToolValue::choice("b")},
        {"choice to choice", ToolValue::choice("b"), kChoice, ToolValue::choice("b")},
        {"flag to choice", ToolValue::flag(true), kChoice, std::nullopt},
        {"number to number", ToolValue::number(42), kNumber, ToolValue::number(42)},
        {"digits to number", ToolValue::text("42"), kNumber, std::nullopt},
        {"flag to toggle", ToolValue::flag(false), kToggle, ToolValue::flag(false)},
        {"text to toggle", ToolValue::text("true"), kToggle, std::nullopt},
        {"files to file", ToolValue::files({"/a"}), kFile, ToolValue::files({"/a"})},
        {"no pairs to file", ToolValue::pairs({}), kFile, ToolValue::files({})},
        {"pairs to file", ToolValue::pairs({row}), kFile, std::nullopt},
        {"text to file", ToolValue::text("/a"), kFile, std::nullopt},
        {"pairs to pairs", ToolValue::pairs({row}), kPairs, ToolValue::pairs({row})},
        {"no pairs to pairs", ToolValue::pairs({}), kPairs, ToolValue::pairs({})},
        {"no files to pairs", ToolValue::files({}), kPairs, ToolValue::pairs({})},
        {"files to pairs", ToolValue::files({"/a"}), kPairs, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.coerced(c.kind), c.fitted);
    }
}

TEST(ToolValuesText, OnlyATextValueHasText) {
    const ToolValues values{{{"t", ToolValue::text("x")}, {"c", ToolValue::choice("x")}, {"n", ToolValue::number(1)}}};
    EXPECT_EQ(values.text("t"), "x");
    EXPECT_EQ(values.text("c"), std::nullopt);
    EXPECT_EQ(values.text("n"), std::nullopt);
    EXPECT_EQ(values.text("missing"), std::nullopt);
}

// A form's values are copied at every edit and run: a text of megabytes is held once by all of
// them, and read and compared by its characters as before.
TEST(ToolValuesText, CopiesOfAFormHoldItsTextOnceAndCompareItByItsCharacters) {
    const std::string pasted(1 << 20, 'p');
    const ToolValues form{{{"t", ToolValue::text(pasted)}, {"c", ToolValue::choice("x")}}};
    const ToolValues copy = form;
    ASSERT_TRUE(copy.sharedText("t"));
    EXPECT_TRUE(copy.sharedText("t")->isSameAs(*form.sharedText("t")));
    EXPECT_EQ(copy.sharedText("t")->data(), form.sharedText("t")->data()) << "the copy's characters are the form's";
    EXPECT_EQ(copy.text("t"), pasted);
    EXPECT_EQ(copy.sharedText("c"), std::nullopt) << "a choice is no text";
    EXPECT_EQ(copy.sharedText("missing"), std::nullopt);

    const struct {
        const char* name;
        ToolText a;
        ToolText b;
        bool equal;
        bool same;
    } cases[] = {
        {"made apart, equal", ToolText(pasted), ToolText(pasted), true, false},
        {"one letter apart", ToolText(pasted), ToolText(pasted.substr(1) + "q"), false, false},
        {"a prefix", ToolText(pasted), ToolText(pasted.substr(1)), false, false},
        {"both empty", ToolText(), ToolText(std::string()), true, true},
        {"empty and not", ToolText(), ToolText("a"), false, false},
        {"empty shared bytes", ToolText(std::make_shared<const std::string>()), ToolText(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(ToolValue::text(c.a) == ToolValue::text(c.b), c.equal);
        EXPECT_EQ(c.a.isSameAs(c.b), c.same);
    }
    EXPECT_TRUE(ToolText().empty());
    EXPECT_EQ(ToolText().str(), "");
}

TEST(ToolFormattingTest, HexColoursHave3Or6Or8Digits) {
    struct Case {
        const char* text;
        bool hex;
    };
    const Case cases[] = {
        {"#7C3AED", true},
        {"7c3aed", true},
        {"#FFF", true},
        {"#7C3AED80", true},
        {"#FFFF", false},
        {"#12345", false},
        {"#7C3AEG", false},
        {"", false},
        {"#", false},
        {"##FFF", false},
        {" #FFF", false},
        {"\xEF\xBC\xA6\xEF\xBC\xA6\xEF\xBC\x90", true},
        {"#fffffff", false},
        {"abcdefab", true},
        {"\xEF\xBC\xA7"
         "FF",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToolFormatting::isHexColor(c.text), c.hex);
    }
}

TEST(ToolFormattingTest, RelativeDatesUseNamedDays) {
    struct Case {
        double offset;
        const char* text;
    };
    const Case cases[] = {
        {-86400, "yesterday"},          {86400, "tomorrow"},      {-3 * 3600, "3 hours ago"},
        {-2 * 86400 - 5, "2 days ago"}, {5 * 60, "in 5 minutes"}, {-7 * 86400, "last week"},
    };
    const double now = 1'700'000'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToolFormatting::relative(now + c.offset, now, "en_US"), c.text);
    }
    EXPECT_EQ(ToolFormatting::relative(now - 86400, now, "de_DE"), "gestern");
}

}  // namespace tool_values_test
}  // namespace nimbril
