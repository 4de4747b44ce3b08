#include "app/tools/tool_registry.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

ToolDescriptor descriptor(std::string id, std::string title) {
    ToolDescriptor made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.icon = "wrench";
    return made;
}

std::vector<std::string> titles(const std::vector<ToolDescriptor>& descriptors) {
    std::vector<std::string> out;
    for (const ToolDescriptor& s : descriptors) out.push_back(s.title);
    return out;
}

TEST(ToolRegistry, BuiltInToolsComeFirstAndWinOverExtensionToolsOfTheSameId) {
    ToolRegistry registry({descriptor("json", "JSON"), descriptor("hash", "Hash")});
    registry.setExtensionTools({descriptor("dev.x/lint", "Lint"), descriptor("json", "Other JSON")});

    EXPECT_EQ(titles(registry.descriptors()), (std::vector<std::string>{"JSON", "Hash", "Lint", "Other JSON"}));
    ASSERT_TRUE(registry.tool("json"));
    EXPECT_EQ(registry.tool("json")->title, "JSON");
    ASSERT_TRUE(registry.tool("dev.x/lint"));
    EXPECT_EQ(registry.tool("dev.x/lint")->title, "Lint");
    EXPECT_EQ(registry.tool("nothing"), std::nullopt);
}

TEST(ToolRegistry, ReplacingExtensionToolsDropsTheOldOnes) {
    ToolRegistry registry({descriptor("json", "JSON")});
    registry.setExtensionTools({descriptor("dev.x/lint", "Lint")});
    registry.setExtensionTools({});
    EXPECT_EQ(registry.tool("dev.x/lint"), std::nullopt);
    EXPECT_EQ(titles(registry.descriptors()), (std::vector<std::string>{"JSON"}));
}

}  // namespace
}  // namespace nimbril
