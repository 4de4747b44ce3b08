#include "app/runtime/extension_tool.h"
#include "app/runtime/extension_tool_files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace extension_tool_files_test {

class ToolFiles : public ::testing::Test {
protected:
    ToolFiles() {
        temp.write("Data/dev.example.a/out.png", "png");
        temp.write("Data/dev.example.a/sub/deep.txt", "txt");
        temp.write("Data/dev.example.ab/other.png", "png");
        temp.write("Dropped/mine.txt", "mine");
        temp.write("Elsewhere/secret.txt", "secret");
        std::filesystem::create_symlink(temp / "Elsewhere/secret.txt", data() / "link.txt");
        std::filesystem::create_symlink(data() / "out.png", temp / "Elsewhere/into-data.png");
    }
    std::filesystem::path data() const { return temp / "Data/dev.example.a"; }
    std::string at(const std::string& name) const { return (temp / name).string(); }

    TempFolder temp;
};

TEST_F(ToolFiles, OnlyFilesInsideTheDataFolderOrGivenAreShown) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const std::vector<std::string> provided{at("Dropped/mine.txt")};
    const Case cases[] = {
        {at("Data/dev.example.a/out.png"), true},
        {at("Data/dev.example.a/sub/deep.txt"), true},
        {at("Data/dev.example.a/not-yet-written.png"), true},
        {"file://" + at("Data/dev.example.a/out.png"), true},
        {"FILE://localhost" + at("Data/dev.example.a/out.png"), true},
        {"file://" + at("Data/dev.example.a/with%20space.png"), true},
        {at("Data/dev.example.a"), false},
        {at("Data/dev.example.a/"), false},
        {at("Data/dev.example.a/../dev.example.ab/other.png"), false},
        {at("Data/dev.example.ab/other.png"), false},
        {at("Data/dev.example.a/link.txt"), false},
        {at("Elsewhere/into-data.png"), true},
        {at("Dropped/mine.txt"), true},
        {at("Dropped/./mine.txt"), true},
        {at("Dropped/other.txt"), false},
        {"/etc/hosts", false},
        {"https://example.org/a.png", false},
        {"file://example.org" + at("Data/dev.example.a/out.png"), false},
        {"relative/out.png", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ExtensionToolFiles::isAllowed(c.url, data(), provided), c.allowed);
    }
}

TEST_F(ToolFiles, RestrictKeepsOrderAndDropsEmptiedBlocks) {
    const ToolBlock text{ToolBlock::Text{"hi"}};
    std::vector<ToolBlock> blocks{
        {ToolBlock::Image{"/etc/hosts"}},
        text,
        {ToolBlock::Files{{at("Elsewhere/secret.txt"), at("Dropped/mine.txt"), "/etc/passwd"}}},
        {ToolBlock::Files{{"/etc/passwd"}}},
        {ToolBlock::Image{at("Data/dev.example.a/out.png")}},
        {ToolBlock::Image{"https://example.org/a.png"}},
    };
    const auto kept = ExtensionToolFiles::restrict(blocks, data(), {at("Dropped/mine.txt")});
    EXPECT_EQ(kept, (std::vector<ToolBlock>{text,
                                            {ToolBlock::Files{{at("Dropped/mine.txt")}}},
                                            {ToolBlock::Image{at("Data/dev.example.a/out.png")}}}));
}

TEST(ExtensionToolCalls, ATorndownRunnerFailsWithASentence) {
    ToolDescriptor descriptor;
    descriptor.id = "dev.example.a/resize";
    descriptor.title = "Resize";
    ExtensionTool tool(descriptor, "dev.example.a", "resize");
    std::optional<ToolError> runError;
    tool.run("go", {}, {}, [&](Result<std::vector<ToolBlock>, ToolError> result) {
        ASSERT_FALSE(result.ok());
        runError = result.error();
    });
    EXPECT_EQ(runError, ToolError::failed("Resize isn’t available right now."));
    std::optional<ToolError> dropError;
    tool.performDrop("drop", {"/tmp/a"}, {}, [&](Result<ToolResult, ToolError> result) {
        ASSERT_FALSE(result.ok());
        dropError = result.error();
    });
    EXPECT_EQ(dropError, ToolError::failed("Resize isn’t available right now."));
}

}  // namespace extension_tool_files_test
}  // namespace nimbril::testing
