#include <gtest/gtest.h>

#include "app/gallery/gallery_tool.h"

namespace nimbril {
namespace gallery_tool_test {

std::vector<ToolBlock> runOf(GalleryTool& tool, const std::string& action, const ToolValues& values) {
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run(action, values, {}, [&answer](Result<std::vector<ToolBlock>, ToolError> result) { answer = result; });
    EXPECT_TRUE(answer && answer->ok());
    return answer && answer->ok() ? answer->value() : std::vector<ToolBlock>{};
}

TEST(GalleryTools, SixToolsInTheirOrderSharedOnEveryRead) {
    std::vector<std::string> ids;
    for (const auto& tool : GalleryTool::all()) ids.push_back(tool->descriptor().id);
    EXPECT_EQ(ids, (std::vector<std::string>{"gallery.json", "gallery.image", "gallery.pdf", "gallery.http",
                                             "gallery.color", "gallery.qr"}));
    EXPECT_EQ(GalleryTool::all()[0].get(), GalleryTool::all()[0].get());
    EXPECT_EQ(GalleryTool::all()[5]->descriptor().title, "QR Code");
}

TEST(GalleryTools, OnlyTheJsonToolHasAFormAndActions) {
    const ToolDescriptor& json = GalleryTool::all()[0]->descriptor();
    ASSERT_EQ(json.fields.size(), 1u);
    const ToolField& field = json.fields[0];
    EXPECT_EQ(field.id, "input");
    EXPECT_EQ(field.kind, (ToolFieldKind{ToolFieldKind::Code{"json"}}));
    EXPECT_EQ(field.placeholder, "Paste JSON");
    ASSERT_TRUE(field.defaultValue && field.defaultValue->as<ToolValue::Text>());
    EXPECT_EQ(field.defaultValue->as<ToolValue::Text>()->text.size(), 56u);
    EXPECT_FALSE(field.label);
    std::vector<std::string> actions;
    for (const auto& action : json.actions) actions.push_back(action.title);
    EXPECT_EQ(actions, (std::vector<std::string>{"Format", "Minify", "To TypeScript"}));
    EXPECT_EQ(json.summary, "Format, minify and validate JSON");
    for (std::size_t i = 1; i < GalleryTool::all().size(); ++i) {
        const ToolDescriptor& other = GalleryTool::all()[i]->descriptor();
        EXPECT_TRUE(other.fields.empty()) << other.id;
        EXPECT_TRUE(other.actions.empty()) << other.id;
        EXPECT_EQ(other.summary, "") << other.id;
    }
}

TEST(GalleryTools, EveryRunAnswersTheToolsOwnBlocksWhateverTheAction) {
    GalleryTool tool(GalleryTool::all()[1]->descriptor());
    ToolValues values;
    values.values["input"] = ToolValue::text("anything");
    for (const char* action : {"format", "minify", "types", "other"}) EXPECT_TRUE(runOf(tool, action, values).empty());
    tool.output = {ToolBlock{ToolBlock::Image{"file:///tmp/a.png"}}, ToolBlock{ToolBlock::Text{"text"}}};
    for (const char* action : {"format", "other"}) EXPECT_EQ(runOf(tool, action, {}), tool.output);
}

TEST(GalleryTools, ADropIsNotSupported) {
    GalleryTool tool(GalleryTool::all()[0]->descriptor());
    std::optional<Result<ToolResult, ToolError>> answer;
    tool.performDrop("any", {"/tmp/x"}, {}, [&answer](Result<ToolResult, ToolError> result) { answer = result; });
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), ToolError::unsupported());
}

}  // namespace gallery_tool_test
}  // namespace nimbril
