#include "app/tools/tool_descriptor.h"

#include <gtest/gtest.h>

#include "tests/support/result_assertions.h"

namespace nimbril {
namespace {

TEST(ToolDescriptor, KeepsTheWholeDeclaration) {
    const auto json = nlohmann::json::parse(R"({"id":" hash ","title":"Hash","icon":"number","live":true,
        "fields":[{"id":"input","type":"text"},{"id":"algorithm","type":"choice"}]})");
    const auto descriptor = decodeToolDescriptor(json);
    ASSERT_TRUE(succeeded(descriptor));
    EXPECT_EQ(descriptor->id, " hash ") << "only the test for blankness trims";
    EXPECT_EQ(descriptor->title, "Hash");
    EXPECT_EQ(descriptor->icon, "number");
    EXPECT_EQ(descriptor->json, json);
}

TEST(ToolDescriptor, ReadsSummaryAndCategoryWithTheirDefaults) {
    struct Case {
        const char* json;
        const char* summary;
        ToolCategory category;
    };
    const Case cases[] = {
        {R"({"id":"hash","title":"Hash","icon":"number"})", "", ToolCategory::everyday},
        {R"({"id":"hash","title":"Hash","icon":"number","summary":"Digests of text","category":"developer"})",
         "Digests of text", ToolCategory::developer},
        {R"({"id":"pdf","title":"PDF","icon":"doc","category":"pdf","summary":null})", "", ToolCategory::pdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto descriptor = decodeToolDescriptor(nlohmann::json::parse(c.json));
        ASSERT_TRUE(succeeded(descriptor));
        EXPECT_EQ(descriptor->summary, c.summary);
        EXPECT_EQ(descriptor->category, c.category);
    }
}

TEST(ToolCategory, WordsAndDisplayNames) {
    struct Case {
        ToolCategory category;
        const char* word;
        const char* display;
    };
    const Case cases[] = {
        {ToolCategory::image, "image", "Image"},    {ToolCategory::video, "video", "Video"},
        {ToolCategory::pdf, "pdf", "PDF"},          {ToolCategory::developer, "developer", "Developer"},
        {ToolCategory::design, "design", "Design"}, {ToolCategory::everyday, "everyday", "Everyday"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name(c.category), c.word);
        EXPECT_EQ(displayName(c.category), c.display);
        EXPECT_EQ(toolCategoryNamed(c.word), c.category);
    }
    EXPECT_EQ(toolCategoryNamed("Developer"), std::nullopt) << "words are matched exactly";
}

TEST(ToolDescriptor, RefusesWhatTheToolFormCannotShow) {
    using Kind = DecodingError::Kind;
    struct Case {
        const char* json;
        Kind kind;
        const char* path;
        const char* description;
    };
    const Case cases[] = {
        {R"({"title":"Hash","icon":"number"})", Kind::MissingKey, "id", ""},
        {R"({"id":"   ","title":"Hash","icon":"number"})", Kind::InvalidData, "id", "must not be empty"},
        {R"({"id":"a/b","title":"Hash","icon":"number"})", Kind::InvalidData, "id", "must not contain \"/\""},
        {R"({"id":"hash","title":"\n","icon":"number"})", Kind::InvalidData, "title", "must not be empty"},
        {R"({"id":"hash","title":"Hash","icon":""})", Kind::InvalidData, "icon", "must not be empty"},
        {R"({"id":"hash","title":"Hash"})", Kind::MissingKey, "icon", ""},
        {R"({"id":7,"title":"Hash","icon":"number"})", Kind::WrongType, "id", ""},
        {R"({"id":"hash","title":"Hash","icon":"number","fields":[{"id":"a"},{"id":"b"},{"id":"a"}]})",
         Kind::InvalidData, "fields", "duplicate id \"a\""},
        {R"({"id":"hash","title":"Hash","icon":"number","fields":{"id":"a"}})", Kind::WrongType, "fields", ""},
        {R"({"id":"hash","title":"Hash","icon":"number","fields":[{"type":"text"}]})", Kind::MissingKey, "fields[0].id",
         ""},
        {R"(["hash"])", Kind::WrongType, "", ""},
        {R"({"id":"hash","title":"Hash","icon":"number","summary":3})", Kind::WrongType, "summary", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto descriptor = decodeToolDescriptor(nlohmann::json::parse(c.json));
        ASSERT_FALSE(descriptor.ok());
        EXPECT_EQ(descriptor.error().kind, c.kind) << descriptor.error().readable();
        EXPECT_EQ(renderPath(descriptor.error().path), c.path);
        if (c.kind == Kind::InvalidData) {
            EXPECT_EQ(descriptor.error().description, c.description);
        }
    }
}

}  // namespace
}  // namespace nimbril
