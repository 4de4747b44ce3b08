#include "app/tools/tool_registry.h"

#include <gtest/gtest.h>

#include "app/tools/builtin_tools.h"
#include "app/tools/uniform_types.h"
#include "tests/support/builtin_tools_rig.h"

namespace nimbril {
namespace tool_registry_test {

ToolDescriptor toolNamed(std::string id, std::string title = "T") {
    return ToolDescriptor{std::move(id), std::move(title), "i"};
}

std::vector<std::string> ids(const std::vector<ToolDescriptor>& descriptors) {
    std::vector<std::string> out;
    for (const ToolDescriptor& d : descriptors) out.push_back(d.id);
    return out;
}

ToolRegistry builtins() {
    testing::BuiltinToolsRig rig;
    return ToolRegistry(BuiltinTools::make(rig.services));
}

TEST(ToolRegistryTest, TheBuiltInToolsInTheirOrder) {
    const ToolRegistry registry = builtins();
    EXPECT_EQ(ids(registry.descriptors()),
              (std::vector<std::string>{
                  "tool.image",  "tool.video",        "tool.pdf",   "tool.http",      "tool.json",  "tool.jwt",
                  "tool.encode", "tool.hash",         "tool.uuid",  "tool.timestamp", "tool.regex", "tool.cron",
                  "tool.color",  "tool.contrast",     "tool.qr",    "tool.aspect",    "tool.lorem", "tool.password",
                  "tool.units",  "tool.teleprompter", "tool.mirror"}));
    for (const ToolDescriptor& d : registry.descriptors()) {
        SCOPED_TRACE(d.id);
        EXPECT_TRUE(d.remembersInputs);
        EXPECT_FALSE(d.summary.empty());
    }
    const auto json = registry.tool("tool.json");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->descriptor().title, "JSON");
    EXPECT_TRUE(json->descriptor().live);
    EXPECT_EQ(json->descriptor().clipboardKinds, (std::vector<ClipboardKind>{ClipboardKind::Json}));
    EXPECT_EQ(registry.tool("TOOL.JSON"), nullptr) << "ids are matched exactly";
    EXPECT_EQ(registry.tool("tool.json"), json) << "the same tool every time";
}

TEST(ToolRegistryTest, AToolNotYetBuiltAnswersUnsupported) {
    const auto tool = std::make_shared<PlaceholderTool>(toolNamed("tool.later", "Later"));
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool->run("live", {}, {}, [&](Result<std::vector<ToolBlock>, ToolError> a) { answer = std::move(a); });
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), ToolError::unsupported());
    std::optional<Result<ToolResult, ToolError>> dropped;
    tool->performDrop("x", {}, {}, [&](Result<ToolResult, ToolError> a) { dropped = std::move(a); });
    ASSERT_TRUE(dropped && !dropped->ok());
}

TEST(ToolRegistryTest, ExtensionToolsNeverShadowBuiltInOnes) {
    ToolRegistry registry = builtins();
    int changes = 0;
    Subscription watching = registry.subscribe([&] { ++changes; });
    registry.setExtensionTools({toolNamed("dev.x/lint", "Lint"), toolNamed("tool.qr", "Fake QR"),
                                toolNamed("dev.y/a", "A"), toolNamed("dev.x/lint", "Again")});
    EXPECT_EQ(changes, 1);
    const std::vector<std::string> all = ids(registry.descriptors());
    EXPECT_EQ(std::vector<std::string>(all.begin() + 21, all.end()),
              (std::vector<std::string>{"dev.x/lint", "dev.y/a", "dev.x/lint"}));
    EXPECT_EQ(registry.tool("tool.qr")->descriptor().title, "QR Code");
    EXPECT_EQ(registry.tool("dev.x/lint")->descriptor().title, "Lint") << "the first of equal ids";
    registry.setExtensionTools(std::vector<std::shared_ptr<NotchTool>>{});
    EXPECT_EQ(registry.tool("dev.x/lint"), nullptr);
    EXPECT_EQ(registry.descriptors().size(), 21u);
}

std::vector<std::string> offered(const ToolRegistry& registry, const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const auto& [tool, action] : registry.dropActions(files)) out.push_back(tool.id + ":" + action.id);
    return out;
}

TEST(ToolRegistryTest, DropActionsOfferedForFiles) {
    ToolRegistry registry = builtins();
    ToolDescriptor extension = toolNamed("dev.x/any");
    extension.dropActions = {{"keep", "Keep", "tray", {"public.data"}, 1},
                             {"unknown", "Unknown", "tray", {"com.example.nothing"}, 1}};
    registry.setExtensionTools({extension});
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"one PNG",
         {"/tmp/a.PNG"},
         {"tool.image:jpeg", "tool.image:png", "tool.image:compress", "tool.image:half", "tool.image:strip",
          "tool.pdf:fromImages", "tool.qr:read", "dev.x/any:keep"}},
        {"two PDFs",
         {"file:///tmp/a.pdf", "/tmp/b.pdf"},
         {"tool.pdf:merge", "tool.pdf:compress", "tool.pdf:split", "tool.pdf:images", "dev.x/any:keep"}},
        {"one PDF", {"/tmp/a.pdf"}, {"tool.pdf:compress", "tool.pdf:split", "tool.pdf:images", "dev.x/any:keep"}},
        {"a PNG and a PDF", {"/tmp/a.png", "/tmp/b.pdf"}, {"dev.x/any:keep"}},
        {"a movie",
         {"/tmp/a.mov"},
         {"tool.video:compress", "tool.video:mp4", "tool.video:gif", "tool.video:audio", "dev.x/any:keep"}},
        {"an unknown extension is data", {"/tmp/a.xyz"}, {"dev.x/any:keep"}},
        {"no extension refuses everything", {"/tmp/a.png", "/tmp/Makefile"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offered(registry, c.files), c.actions);
    }
}

TEST(ToolRegistryTest, ToolsAcceptingFilesThroughTheirFileFields) {
    ToolDescriptor images = toolNamed("dev.x/images");
    images.fields = {{"in", std::nullopt, {ToolFieldKind::File{{"public.image"}, true}}}};
    ToolDescriptor anything = toolNamed("dev.x/anything");
    anything.fields = {{"in", std::nullopt, {ToolFieldKind::File{{"public.item"}, false}}}};
    ToolRegistry registry = builtins();
    registry.setExtensionTools({images, anything, toolNamed("dev.x/none")});
    // The hash tool's file field takes any data; the QR tool reads a picked image through its
    // one-file "image" field.
    EXPECT_EQ(ids(registry.toolsAccepting({"/a.jpg"})),
              (std::vector<std::string>{"tool.hash", "tool.qr", "dev.x/images", "dev.x/anything"}));
    EXPECT_EQ(ids(registry.toolsAccepting({"/a.jpg", "/b.txt"})),
              (std::vector<std::string>{"tool.hash", "dev.x/anything"}));
    EXPECT_TRUE(registry.toolsAccepting({}).empty()) << "a file field needs at least one file";
}

TEST(ToolRegistryTest, Accepts) {
    struct Case {
        const char* name;
        std::vector<std::string> types;
        std::vector<std::string> files;
        std::int64_t minimum;
        bool accepted;
    };
    const Case cases[] = {
        {"fewer files than the minimum", {"public.item"}, {"/a.pdf"}, 2, false},
        {"no files, minimum 0", {"public.image"}, {}, 0, true},
        {"no types", {}, {"/a.png"}, 1, false},
        {"only unknown types", {"com.example.x"}, {"/a.png"}, 1, false},
        {"an unknown type is dropped", {"com.example.x", "public.image"}, {"/a.png"}, 1, true},
        {"PNG is an image", {"public.image"}, {"/a.png"}, 1, true},
        {"PNG is data and an item", {"public.item"}, {"/a.png"}, 1, true},
        {"text is not an image", {"public.image"}, {"/a.txt"}, 1, false},
        {"JSON is text", {"public.text"}, {"/a.json"}, 1, true},
        {"an unknown extension is data", {"public.data"}, {"/a.weird"}, 1, true},
        {"an unknown extension is no image", {"public.image"}, {"/a.weird"}, 1, false},
        {"no extension", {"public.item"}, {"/tmp/README"}, 1, false},
        {"a dot file has no extension", {"public.item"}, {"/home/me/.profile"}, 1, false},
        {"a file address", {"com.adobe.pdf"}, {"file:///tmp/my%20file.PDF"}, 1, true},
        {"a folder is never derived", {"public.folder"}, {"/tmp/folder"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolRegistry::accepts(c.types, c.files, c.minimum), c.accepted);
    }
}

TEST(UniformTypesTest, TheTree) {
    struct Case {
        const char* type;
        const char* supertype;
        bool conforms;
    };
    const Case cases[] = {
        {"public.png", "public.image", true},    {"public.png", "public.data", true},
        {"public.png", "public.item", true},     {"public.image", "public.png", false},
        {"public.folder", "public.item", true},  {"public.folder", "public.data", false},
        {"public.mpeg-4", "public.movie", true}, {"public.mp3", "public.audio", true},
        {"public.mp3", "public.movie", false},   {"com.adobe.pdf", "public.data", true},
        {"public.json", "public.text", true},    {"net.daringfireball.markdown", "public.text", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " in " + c.supertype);
        EXPECT_EQ(UniformTypes::conforms(c.type, c.supertype), c.conforms);
    }
    EXPECT_EQ(UniformTypes::typeOfFile("/a/b.JPG"), "public.jpeg");
    EXPECT_EQ(UniformTypes::typeOfFile("/a/b"), std::nullopt);
    EXPECT_EQ(UniformTypes::typeOfFile("/a.d/b"), std::nullopt);
    const auto unknown = UniformTypes::typeOfFile("b.zzz");
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(UniformTypes::conforms(*unknown, "public.data"));
    EXPECT_FALSE(UniformTypes::conforms(*unknown, "public.image"));
    EXPECT_FALSE(UniformTypes::isKnown(*unknown));
    EXPECT_TRUE(UniformTypes::isKnown("public.svg-image"));
}

}  // namespace tool_registry_test
}  // namespace nimbril
