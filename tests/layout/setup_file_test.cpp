#include "app/layout/setup_file.h"
#include "app/layout/starter_setup.h"
#include "app/platform/files/atomic_file.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nimbril {
namespace setup_file_test {

using SetupFileTest = testing::TempFolderTest;

TEST(SetupFile, EncodesTheEnvelopeWithSortedKeys) {
    auto encoded = setup_file::encode(starterLayout(StarterSetup::Founder));
    ASSERT_TRUE(succeeded(encoded));
    const std::string& text = *encoded;
    EXPECT_LT(text.find("\"kind\""), text.find("\"layout\""));
    EXPECT_LT(text.find("\"layout\""), text.rfind("\"version\""));
    auto document = nlohmann::json::parse(text);
    EXPECT_EQ(document["kind"], "nimbril.setup");
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document.size(), 3u);
}

TEST(SetupFile, DecodesEnvelopesAndBareLayouts) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> tools;
        std::int64_t version;
    } cases[] = {
        {"envelope", R"({"kind":"nimbril.setup","version":1,"layout":{"tools":["a"]}})", {"a"}, 1},
        {"later envelope version",
         R"({"kind":"nimbril.setup","version":2,"layout":{"tools":["b"],"version":7}})",
         {"b"},
         7},
        {"bare layout.json", R"({"tools":["c"],"left":[]})", {"c"}, 1},
        {"bare layout with only a version", R"({"version":3})", {}, 3},
    };
    for (const Case& c : cases) {
        LayoutDecoding result = setup_file::decode(c.text);
        ASSERT_TRUE(succeeded(result)) << c.name;
        EXPECT_EQ(result->tools, c.tools) << c.name;
        EXPECT_EQ(result->version, c.version) << c.name;
    }
}

TEST(SetupFile, ImportedLayoutsLeaveRetiredKeys) {
    for (const char* text : {R"({"kind":"nimbril.setup","version":1,"layout":{"panel":[{"key":"builtin.clipboard"}]}})",
                             R"({"panel":[{"key":"builtin.clipboard"}]})"}) {
        LayoutDecoding result = setup_file::decode(text);
        ASSERT_TRUE(succeeded(result));
        EXPECT_EQ(result->panel, (std::vector<PanelItem>{{"builtin.clipboardhistory"}})) << text;
    }
}

TEST(SetupFile, ObjectsThatAreNoEnvelopeReadAsBareLayouts) {
    // A JSON object that is not a complete envelope of this kind is read as layout.json itself:
    // its "layout" member is ignored and only its own top-level layout fields count.
    struct Case {
        const char* name;
        const char* text;
        std::int64_t version;
    } cases[] = {
        {"envelope without a version", R"({"kind":"nimbril.setup","layout":{"tools":["a"]}})", 1},
        {"envelope of another kind", R"({"kind":"other.setup","version":4,"layout":{"tools":["a"]}})", 4},
        {"kind that is no text", R"({"kind":5,"version":1,"layout":{"tools":["a"]}})", 1},
        {"envelope without a layout", R"({"kind":"nimbril.setup","version":1})", 1},
        {"envelope whose layout does not decode",
         R"({"kind":"nimbril.setup","version":2,"layout":{"left":[{"rule":"always"}]}})", 2},
        {"object of another program", R"({"name":"something else","compilerOptions":{}})", 1},
        {"empty object", "{}", 1},
    };
    for (const Case& c : cases) {
        LayoutDecoding result = setup_file::decode(c.text);
        ASSERT_TRUE(succeeded(result)) << c.name;
        NotchLayout expected;
        expected.version = c.version;
        EXPECT_EQ(*result, expected) << c.name;
    }
}

TEST(SetupFile, EnvelopeVersionIsAnyInteger) {
    for (const char* version : {"1", "2", "-3", "1.0", "9223372036854775807"}) {
        const std::string text =
            std::string(R"({"kind":"nimbril.setup","layout":{"tools":["t"]},"version":)") + version + "}";
        LayoutDecoding result = setup_file::decode(text);
        ASSERT_TRUE(succeeded(result)) << version;
        EXPECT_EQ(result->tools, std::vector<std::string>{"t"}) << version;
    }
}

TEST(SetupFile, RefusesFilesThatAreNoLayout) {
    const char* cases[] = {
        "[]",
        "not json",
        "",
        R"("nimbril.setup")",
        "42",
        R"({"left":"builtin.timer"})",
        R"({"tools":[1]})",
        R"({"appearance":[]})",
        R"({"panel":[{"size":"tile"}]})",
        R"({"kind":"nimbril.setup","version":"1","layout":{}})",
        R"({"kind":"nimbril.setup","version":1.5,"layout":{}})",
        R"({"kind":"nimbril.setup","version":true,"layout":{}})",
        R"({"kind":"nimbril.setup","version":18446744073709551615,"layout":{}})",
    };
    for (const char* text : cases) {
        LayoutDecoding result = setup_file::decode(text);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_NE(result.error().message, "") << text;
    }
}

TEST_F(SetupFileTest, WritesAndReadsBack) {
    const auto path = folder / "My Nimbril Setup.json";
    NotchLayout layout = starterLayout(StarterSetup::Developer);
    layout.appearance["builtin.usage"] = {IconTint::Orange, "Usage", false};
    ASSERT_TRUE(succeeded(setup_file::write(path, layout)));
    LayoutDecoding back = setup_file::read(path);
    ASSERT_TRUE(succeeded(back));
    EXPECT_EQ(*back, layout);

    EXPECT_FALSE(setup_file::read(folder / "missing.json"));

    NotchLayout broken;
    broken.tools = {"\xc3"};
    EXPECT_FALSE(setup_file::write(path, broken).ok());
    EXPECT_EQ(*setup_file::read(path), layout) << "a failed export leaves the earlier file";
}

}  // namespace setup_file_test
}  // namespace nimbril
