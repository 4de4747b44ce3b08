#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/gallery/extension_tool_fixtures.h"
#include "app/gallery/extension_tool_scenarios.h"
#include "app/tools/tool_coding.h"
#include "app/tools/tool_formatting.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace extension_tool_scenarios_test {

namespace F = ExtensionToolFixtures;

constexpr double kNow = 1790000000;

// A reader like the registry's: every declaration that decodes, in order.
std::vector<ToolDescriptor> reader(std::string_view json, std::string_view extensionID) {
    EXPECT_EQ(extensionID, "dev.nimbril.npm");
    std::vector<ToolDescriptor> declared;
    const nlohmann::json list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) return declared;
    for (const nlohmann::json& element : list)
        if (auto decoded = decodeToolDescriptor(element); decoded.ok()) declared.push_back(std::move(decoded).value());
    return declared;
}

std::vector<std::string> ids(const std::vector<ToolDescriptor>& tools) {
    std::vector<std::string> out;
    for (const ToolDescriptor& tool : tools) out.push_back(tool.id);
    return out;
}

const char* kTwoTools =
    R"([{"id":"lookup","title":"npm","icon":"shippingbox","summary":"Look up","category":"developer",
"fields":[{"id":"name","type":"text"}],"actions":[{"id":"lookup","title":"Look Up","role":"primary"}]},
{"id":"versions","title":"npm versions","icon":"shippingbox","summary":"Versions","category":"developer",
"fields":[{"id":"name","type":"text"}],"actions":[{"id":"list","title":"List","role":"primary"}]}])";

TEST(ExtensionToolFixtures, TheLookupToolWithOrWithoutThePackage) {
    testing::TempFolder resources;
    const auto place = [&resources](const std::string& json) {
        resources.write("Extensions/npm/dist/tools.json", json);
    };
    struct Case {
        std::string what;
        std::function<std::optional<std::filesystem::path>()> arrange;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no resource folder", [] { return std::nullopt; }, {"dev.nimbril.npm/lookup"}},
        {"no tools.json", [&] { return resources.path(); }, {"dev.nimbril.npm/lookup"}},
        {"a file that yields no declared",
         [&] {
             place("{\"not\":\"a list\"}");
             return resources.path();
         },
         {"dev.nimbril.npm/lookup"}},
        {"two declared tools",
         [&] {
             place(kTwoTools);
             return resources.path();
         },
         {"dev.nimbril.npm/lookup", "dev.nimbril.npm/versions"}},
        {"an unreadable file",
         [&] {
             std::filesystem::remove(resources / "Extensions/npm/dist/tools.json");
             std::filesystem::create_directory(resources / "Extensions/npm/dist/tools.json");
             return resources.path();
         },
         {"dev.nimbril.npm/lookup"}},
    };
    for (const Case& c : cases) {
        const auto folder = c.arrange();
        EXPECT_EQ(ids(F::asGalleryTools(F::npmTools(folder, reader))), c.expected) << c.what;
    }
    // The fallback is the lookup tool with its one field and action.
    const auto fallback = F::npmTools(std::nullopt, reader);
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].title, "npm");
    ASSERT_EQ(fallback[0].fields.size(), 1u);
    EXPECT_EQ(fallback[0].fields[0].id, "name");
    // Before a run loads the package, the gallery still has the lookup tool.
    EXPECT_EQ(ids(F::tools()).at(0), "dev.nimbril.npm/lookup");
}

TEST(ExtensionToolFixtures, AnswersDecodeAndAFixtureThatDoesNotSaysSo) {
    EXPECT_EQ(F::blocks("[{\"type\":\"status\"", kNow),
              std::vector<ToolBlock>{ToolBlock::status("Gallery fixture didn’t decode", Tone::Critical)});
    EXPECT_EQ(F::blocks("[{\"type\":\"nonsense\"}]", kNow),
              std::vector<ToolBlock>{ToolBlock::status("Gallery fixture didn’t decode", Tone::Critical)});
    struct Case {
        std::string what;
        std::vector<ToolBlock> blocks;
        std::string status;
        std::optional<double> published;
    };
    const Case cases[] = {{"found", F::express(kNow), "express 5.2.1", kNow - 259200},
                          {"deprecated", F::deprecated(kNow), "request 2.88.2 is deprecated", std::nullopt},
                          {"long", F::longScoped(kNow), "@typescript-eslint/eslint-plugin 8.44.1", kNow - 93600}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.blocks.size(), 3u) << c.what;
        EXPECT_EQ(c.blocks[0].as<ToolBlock::Status>()->text, c.status) << c.what;
        const auto* table = c.blocks[2].as<ToolBlock::Table>();
        ASSERT_NE(table, nullptr) << c.what;
        std::optional<std::string> published;
        for (const ToolPair& row : table->rows)
            if (row.name == "Published") published = row.value;
        if (c.published)
            EXPECT_EQ(published, ToolFormatting::relative(*c.published, kNow)) << c.what;
        else
            EXPECT_FALSE(published) << c.what;
    }
}

TEST(ExtensionToolScenarios, EightScenesOverTheSharedTray) {
    const std::vector<Scenario> scenes = ExtensionToolScenarios::build(kNow);
    const std::vector<std::string> names = {"X10-tray-with-extension-tool", "X20-npm-first-use",    "X21-npm-found",
                                            "X22-npm-deprecated",           "X23-npm-not-found",    "X24-npm-offline",
                                            "X25-npm-long-strings",         "X26-npm-nothing-typed"};
    ASSERT_EQ(scenes.size(), names.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].name, names[i]);
        EXPECT_EQ(scenes[i].layout->tools,
                  (std::vector<std::string>{"gallery.json", "gallery.http", "dev.nimbril.npm/lookup", "gallery.color",
                                            "gallery.qr"}));
        EXPECT_EQ(scenes[i].openToolID, i == 0 ? std::nullopt : std::optional<std::string>("dev.nimbril.npm/lookup"));
    }
    const Scenario& tray = scenes[0];
    ASSERT_EQ(tray.vesks.size(), 3u);
    ASSERT_EQ(tray.layout->panel.size(), 3u);
    EXPECT_EQ(tray.layout->panel[2].key, "dev.nimbril.stripe");
    EXPECT_EQ(tray.layout->panel[2].size, PanelSize::Tile);
    EXPECT_TRUE(scenes[1].toolValues.values.empty() && scenes[1].toolBlocks.empty());
    // An empty text, not a missing value.
    EXPECT_EQ(scenes[7].toolValues.text("name"), std::optional<std::string>(""));
    EXPECT_EQ(scenes[7].toolBlocks, F::nothingTyped());
    EXPECT_EQ(scenes[5].toolBlocks.at(0).as<ToolBlock::Status>()->tone, Tone::Critical);
}

}  // namespace extension_tool_scenarios_test
}  // namespace nimbril
