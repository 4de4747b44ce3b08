#include "app/tools/tool_registry.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace {

ToolSpec spec(std::string id, std::string title) {
    ToolSpec made;
    made.id = std::move(id);
    made.title = std::move(title);
    made.icon = "wrench";
    return made;
}

std::vector<std::string> titles(const std::vector<ToolSpec>& specs) {
    std::vector<std::string> out;
    for (const ToolSpec& s : specs) out.push_back(s.title);
    return out;
}

TEST(ToolRegistry, BuiltInToolsComeFirstAndWinOverExtensionToolsOfTheSameId) {
    ToolRegistry registry({spec("json", "JSON"), spec("hash", "Hash")});
    registry.setExtensionTools({spec("dev.x/lint", "Lint"), spec("json", "Other JSON")});

    EXPECT_EQ(titles(registry.specs()), (std::vector<std::string>{"JSON", "Hash", "Lint", "Other JSON"}));
    ASSERT_TRUE(registry.tool("json"));
    EXPECT_EQ(registry.tool("json")->title, "JSON");
    ASSERT_TRUE(registry.tool("dev.x/lint"));
    EXPECT_EQ(registry.tool("dev.x/lint")->title, "Lint");
    EXPECT_EQ(registry.tool("nothing"), std::nullopt);
}

TEST(ToolRegistry, ReplacingExtensionToolsDropsTheOldOnes) {
    ToolRegistry registry({spec("json", "JSON")});
    registry.setExtensionTools({spec("dev.x/lint", "Lint")});
    registry.setExtensionTools({});
    EXPECT_EQ(registry.tool("dev.x/lint"), std::nullopt);
    EXPECT_EQ(titles(registry.specs()), (std::vector<std::string>{"JSON"}));
}

}  // namespace
}  // namespace nimbril
