#include "app/tools/tool_coding.h"

#include <gtest/gtest.h>

#include "tests/support/result_assertions.h"

namespace nimbril {
namespace tool_descriptor_test {

using Json = nlohmann::json;

// A tool object with only the required keys, plus `extra`.
Json toolJson(const Json& extra = Json::object()) {
    Json json{{"id", "hash"}, {"title", "Hash"}, {"icon", "number"}};
    for (const auto& [key, value] : extra.items()) json[key] = value;
    return json;
}

TEST(ToolDescriptorDecoding, OnlyTheRequiredKeysGiveTheDefaults) {
    const auto descriptor = decodeToolDescriptor(toolJson());
    ASSERT_TRUE(succeeded(descriptor));
    EXPECT_EQ(descriptor->category, ToolCategory::everyday);
    EXPECT_EQ(descriptor->summary, "");
    EXPECT_TRUE(descriptor->fields.empty());
    EXPECT_TRUE(descriptor->actions.empty());
    EXPECT_TRUE(descriptor->dropActions.empty());
    EXPECT_TRUE(descriptor->clipboardKinds.empty());
    EXPECT_FALSE(descriptor->live);
    EXPECT_TRUE(descriptor->remembersInputs);
}

TEST(ToolDescriptorDecoding, ReadsEveryKindOfField) {
    const auto json = Json::parse(R"({"id":" hash ","title":"Hash","icon":"number","summary":"Digests",
        "category":"developer","live":true,"remembersInputs":false,"clipboardKinds":["jwt","url"],
        "fields":[
          {"id":"input","label":"Input","placeholder":"Paste","type":"code","language":"json","width":"half",
           "remember":true,"showWhen":{"field":"mode","values":["text"]}},
          {"id":"file","type":"file"},
          {"id":"files","type":"file","types":["public.image","com.adobe.pdf"],"multiple":true,"default":[]},
          {"id":"mode","type":"choice","options":[{"id":"text","title":"Text"},{"id":"","title":""}],"default":"text"},
          {"id":"size","type":"number","min":1,"max":10,"step":1,"unit":"px","default":3},
          {"id":"on","type":"toggle","default":true},
          {"id":"rows","type":"pairs","default":[]},
          {"id":"tint","type":"color","default":"#fff"},
          {"id":"name","type":"text","default":"x"}],
        "actions":[{"id":"go","title":"Go","icon":"play","role":"primary","hidden":true,
                    "showWhen":{"field":"on","values":["true"]}},{"id":"stop","title":"Stop"}],
        "dropActions":[{"id":"merge","title":"Merge","icon":"doc","accepts":["com.adobe.pdf"],"minimumFiles":2},
                       {"id":"one","title":"One","icon":"doc","accepts":["public.item"]}]})");
    const auto decoded = decodeToolDescriptor(json);
    ASSERT_TRUE(succeeded(decoded));
    const ToolDescriptor& d = *decoded;
    EXPECT_EQ(d.id, " hash ") << "only the test for blankness trims";
    EXPECT_EQ(d.category, ToolCategory::developer);
    EXPECT_TRUE(d.live);
    EXPECT_FALSE(d.remembersInputs);
    EXPECT_EQ(d.clipboardKinds, (std::vector<ClipboardKind>{ClipboardKind::Jwt, ClipboardKind::Url}));
    ASSERT_EQ(d.fields.size(), 9u);
    EXPECT_EQ(d.fields[0].kind, (ToolFieldKind{ToolFieldKind::Code{"json"}}));
    EXPECT_EQ(d.fields[0].width, ToolField::Width::half);
    EXPECT_EQ(d.fields[0].showWhen, (ToolCondition{"mode", {"text"}}));
    EXPECT_EQ(d.fields[0].remember, true);
    EXPECT_EQ(d.fields[1].kind, (ToolFieldKind{ToolFieldKind::File{{"public.item"}, false}}));
    EXPECT_EQ(d.fields[2].defaultValue, ToolValue::files({})) << "an empty array fits a file field as no files";
    EXPECT_EQ(d.fields[3].defaultValue, ToolValue::choice("text"));
    EXPECT_EQ(d.fields[4].kind, (ToolFieldKind{ToolFieldKind::Number{1, 10, 1, "px"}}));
    EXPECT_EQ(d.fields[4].defaultValue, ToolValue::number(3));
    EXPECT_EQ(d.fields[5].defaultValue, ToolValue::flag(true));
    EXPECT_EQ(d.fields[6].defaultValue, ToolValue::pairs({}));
    EXPECT_EQ(d.fields[7].defaultValue, ToolValue::text("#fff"));
    EXPECT_EQ(d.actions[0].role, VeskAction::Role::Primary);
    EXPECT_EQ(d.actions[0].hidden, true);
    EXPECT_EQ(d.actions[1].role, VeskAction::Role::Default);
    EXPECT_EQ(d.actions[1].icon, std::nullopt);
    EXPECT_EQ(d.dropActions[0].minimumFiles, 2);
    EXPECT_EQ(d.dropActions[1].minimumFiles, 1);
}

TEST(ToolDescriptorDecoding, EachBrokenRuleFailsAtItsPathWithItsMessage) {
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {R"({"id":"   ","title":"Hash","icon":"number"})", "id", "must not be empty"},
        {R"({"id":"a/b","title":"Hash","icon":"number"})", "id", "must not contain \"/\""},
        {R"({"id":"hash","title":"\n\t","icon":"number"})", "title", "must not be empty"},
        {R"({"id":"hash","title":"Hash","icon":""})", "icon", "must not be empty"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a","type":"text"},{"id":"a","type":"toggle"}]})",
         "fields", "duplicate id \"a\""},
        {R"({"id":"h","title":"H","icon":"i","actions":[{"id":"go","title":"Go"},{"id":"go","title":"Again"}]})",
         "actions", "duplicate id \"go\""},
        {R"({"id":"h","title":"H","icon":"i","dropActions":[{"id":"d","title":"D","icon":"x","accepts":["public.item"]},
            {"id":"d","title":"E","icon":"x","accepts":["public.item"]}]})",
         "dropActions", "duplicate id \"d\""},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"c","type":"choice",
            "options":[{"id":"x","title":"X"},{"id":"x","title":"Y"}]}]})",
         "fields[0].options", "duplicate id \"x\""},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"c","type":"choice","options":[]}]})", "fields[0].options",
         "must not be empty"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"c","type":"slider"}]})", "fields[0].type",
         "unknown field type \"slider\""},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"f","type":"file","types":[]}]})", "fields[0].types",
         "must list at least one uniform type identifier"},
        {R"({"id":"h","title":"H","icon":"i","dropActions":[{"id":"d","title":"D","icon":"x","accepts":[]}]})",
         "dropActions[0].accepts", "must list at least one uniform type identifier"},
        {R"({"id":"h","title":"H","icon":"i","dropActions":[{"id":"d","title":"D","icon":"x","accepts":["public.item"],
            "minimumFiles":0}]})",
         "dropActions[0].minimumFiles", "must be at least 1"},
        {R"({"id":"h","title":"H","icon":"i","dropActions":[{"id":"d","title":" ","icon":"x","accepts":["a"]}]})",
         "dropActions[0].title", "must not be empty"},
        {R"({"id":"h","title":"H","icon":"i","actions":[{"id":"","title":"Go"}]})", "actions[0].id",
         "must not be empty"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a","type":"text"},{"id":"b","type":"text"},
            {"id":"n","type":"number","default":"42"}]})",
         "fields[2].default", "doesn’t fit a number field"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"t","type":"toggle","default":"yes"}]})",
         "fields[0].default", "doesn’t fit a toggle field"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"t","type":"text","default":3}]})", "fields[0].default",
         "doesn’t fit a text field"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"f","type":"file","default":"/a"}]})", "fields[0].default",
         "doesn’t fit a file field"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"p","type":"pairs","default":["/a"]}]})",
         "fields[0].default", "doesn’t fit a pairs field"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"c","type":"choice","options":[{"id":"a","title":"A"}],
            "default":"b"}]})",
         "fields[0].default", "must be one of the options' ids"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"f","type":"file","default":["/a","b"]}]})",
         "fields[0].default", "expected a string, number, boolean, absolute paths, or {name, value} pairs"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"t","type":"text","default":{"a":1}}]})",
         "fields[0].default", "expected a string, number, boolean, absolute paths, or {name, value} pairs"},
        // Uniqueness is checked once everything is read: the broken action is found first.
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a","type":"text"},{"id":"a","type":"text"}],
            "actions":[{"id":"go","title":""}]})",
         "actions[0].title", "must not be empty"},
        // Fields before actions.
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a","type":"text"},{"id":"a","type":"text"}],
            "actions":[{"id":"go","title":"Go"},{"id":"go","title":"Go"}]})",
         "fields", "duplicate id \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto decoded = decodeToolDescriptor(Json::parse(c.json));
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().kind, DecodingError::Kind::InvalidData) << decoded.error().readable();
        EXPECT_EQ(renderPath(decoded.error().path), c.path);
        EXPECT_EQ(decoded.error().description, c.message);
    }
}

TEST(ToolDescriptorDecoding, ThePlatformsOwnErrorsNameTheKey) {
    using Kind = DecodingError::Kind;
    struct Case {
        const char* json;
        Kind kind;
        const char* path;
    };
    const Case cases[] = {
        {R"({"title":"Hash","icon":"number"})", Kind::MissingKey, "id"},
        {R"({"id":7,"title":"Hash","icon":"number"})", Kind::WrongType, "id"},
        {R"({"id":"h","title":"H","icon":"i","category":"Developer"})", Kind::InvalidData, "category"},
        {R"({"id":"h","title":"H","icon":"i","clipboardKinds":["xml"]})", Kind::InvalidData, "clipboardKinds[0]"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a"}]})", Kind::MissingKey, "fields[0].type"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"a","type":"text","width":"wide"}]})", Kind::InvalidData,
         "fields[0].width"},
        {R"({"id":"h","title":"H","icon":"i","fields":[{"id":"c","type":"choice"}]})", Kind::MissingKey,
         "fields[0].options"},
        {R"({"id":"h","title":"H","icon":"i","actions":[{"id":"a","title":"A","role":"loud"}]})", Kind::InvalidData,
         "actions[0].role"},
        {R"({"id":"h","title":"H","icon":"i","fields":{"id":"a"}})", Kind::WrongType, "fields"},
        {R"(["hash"])", Kind::WrongType, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto decoded = decodeToolDescriptor(Json::parse(c.json));
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().kind, c.kind) << decoded.error().readable();
        EXPECT_EQ(renderPath(decoded.error().path), c.path);
    }
}

ToolDescriptor fullDescriptor() {
    ToolDescriptor d{"tool.x", "X", "wrench", "Does x", ToolCategory::design};
    ToolField code{"input",
                   "Input",
                   {ToolFieldKind::Code{"json"}},
                   "Paste",
                   ToolValue::text("{}"),
                   ToolField::Width::half,
                   ToolCondition{"mode", {"a", "b"}},
                   true};
    ToolField choice{
        "mode", std::nullopt, {ToolFieldKind::Choice{{{"a", "A"}, {"b", "B"}}}}, std::nullopt, ToolValue::choice("b")};
    ToolField number{"size", std::nullopt, {ToolFieldKind::Number{0.5, std::nullopt, 2, "px"}}};
    ToolField files{"files",
                    std::nullopt,
                    {ToolFieldKind::File{{"public.image"}, true}},
                    std::nullopt,
                    ToolValue::files({"file:///tmp/a%20b.png"})};
    ToolField pairs{"rows",
                    std::nullopt,
                    {ToolFieldKind::Pairs{}},
                    std::nullopt,
                    ToolValue::pairs({ToolPair{"Name", "Value", "https://example.org", Tone::Warning}})};
    d.fields = {code, choice, number, files, pairs, {"on", "On", {ToolFieldKind::Toggle{}}}};
    d.actions = {{"go", "Go", "play", VeskAction::Role::Primary, false, ToolCondition{"on", {"true"}}},
                 {"clear", "Clear", std::nullopt, VeskAction::Role::Destructive}};
    d.live = true;
    d.remembersInputs = false;
    d.dropActions = {{"merge", "Merge", "doc", {"com.adobe.pdf", "public.image"}, 2}};
    d.clipboardKinds = {ClipboardKind::Curl, ClipboardKind::Json};
    return d;
}

TEST(ToolDescriptorCoding, WritesEveryKeyAndReadsBackTheSame) {
    const ToolDescriptor d = fullDescriptor();
    const nlohmann::ordered_json written = toJson(d);
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "icon", "summary", "category", "fields", "actions", "live",
                                              "remembersInputs", "dropActions", "clipboardKinds"}));
    std::vector<std::string> fieldKeys;
    for (const auto& [key, value] : written["fields"][0].items()) fieldKeys.push_back(key);
    EXPECT_EQ(fieldKeys, (std::vector<std::string>{"id", "label", "placeholder", "type", "language", "default", "width",
                                                   "showWhen", "remember"}));
    EXPECT_EQ(written["fields"][3]["default"], nlohmann::ordered_json::parse(R"(["/tmp/a b.png"])"))
        << "files are written as their paths";
    EXPECT_EQ(written["actions"][1].dump(), R"({"id":"clear","title":"Clear","role":"destructive"})");
    EXPECT_EQ(written["fields"][2].dump(), R"({"id":"size","type":"number","min":0.5,"step":2.0,"unit":"px"})");

    const auto read = decodeToolDescriptor(nlohmann::json::parse(written.dump()));
    ASSERT_TRUE(succeeded(read));
    EXPECT_EQ(*read, d);
    EXPECT_EQ(toJson(*read).dump(), written.dump());

    const ToolDescriptor bare{"tool.y", "Y", "y"};
    EXPECT_EQ(decodeToolDescriptor(nlohmann::json::parse(toJson(bare).dump())).value(), bare);
}

TEST(ToolDescriptorModel, AcceptedFileTypesKeepOrderAndDuplicates) {
    ToolDescriptor d{"t", "T", "i"};
    d.fields = {{"a", std::nullopt, {ToolFieldKind::File{{"public.image"}, false}}},
                {"text", std::nullopt, {ToolFieldKind::Text{}}},
                {"b",
                 std::nullopt,
                 {ToolFieldKind::File{{"public.image", "public.item"}, true}},
                 std::nullopt,
                 std::nullopt,
                 std::nullopt,
                 ToolCondition{"text", {"x"}}}};
    EXPECT_EQ(d.acceptedFileTypes(), (std::vector<std::string>{"public.image", "public.image", "public.item"}));
    EXPECT_TRUE((ToolDescriptor{"t", "T", "i"}.acceptedFileTypes().empty()));
}

TEST(ToolDescriptorModel, SpecsDifferingOnlyInClipboardKindOrderDiffer) {
    ToolDescriptor a{"t", "T", "i"};
    a.clipboardKinds = {ClipboardKind::Json, ClipboardKind::Url};
    ToolDescriptor b = a;
    EXPECT_EQ(a, b);
    b.clipboardKinds = {ClipboardKind::Url, ClipboardKind::Json};
    EXPECT_NE(a, b);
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
    EXPECT_EQ(toolFieldWidthNamed("half"), ToolField::Width::half);
    EXPECT_EQ(toolFieldWidthNamed("Half"), std::nullopt);
}

}  // namespace tool_descriptor_test
}  // namespace nimbril
