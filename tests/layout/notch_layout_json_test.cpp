#include "app/layout/notch_layout_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "tests/support/result_assertions.h"

namespace nimbril {
namespace notch_layout_json_test {

using nlohmann::json;

NotchLayout decoded(std::string_view text) {
    LayoutDecoding result = decodeNotchLayout(text);
    EXPECT_TRUE(succeeded(result)) << text;
    return result.ok() ? *result : NotchLayout{};
}

TEST(NotchLayoutJson, EmptyObjectIsANewLayoutAndWritesAllSixKeys) {
    NotchLayout layout = decoded("{}");
    EXPECT_EQ(layout, NotchLayout{});
    EXPECT_EQ(layout.version, 1);
    json written = encodeNotchLayout(layout);
    EXPECT_EQ(written, json::parse(R"({"appearance":{},"left":[],"panel":[],"right":[],"tools":[],"version":1})"));
}

TEST(NotchLayoutJson, VersionIsCarriedOver) {
    EXPECT_EQ(decoded(R"({"version":3})").version, 3);
    EXPECT_EQ(encodeNotchLayout(decoded(R"({"version":3})"))["version"], 3);
    EXPECT_EQ(decoded(R"({"version":null})").version, 1);
    EXPECT_EQ(decoded(R"({"version":2.0})").version, 2);
}

TEST(NotchLayoutJson, EarItemWordsFallBack) {
    struct Case {
        const char* item;
        EarRule rule;
        ChipStyle style;
    } cases[] = {
        {R"({"key":"a"})", EarRule::Always, ChipStyle::IconAndValue},
        {R"({"key":"a","rule":"sometimes","style":"huge"})", EarRule::Always, ChipStyle::IconAndValue},
        {R"({"key":"a","rule":3,"style":null})", EarRule::Always, ChipStyle::IconAndValue},
        {R"({"key":"a","rule":null,"style":["value"]})", EarRule::Always, ChipStyle::IconAndValue},
        {R"({"key":"a","rule":"WhenActive"})", EarRule::Always, ChipStyle::IconAndValue},
        {R"({"key":"a","rule":"alerts","style":"labelAndValue"})", EarRule::Alerts, ChipStyle::LabelAndValue},
        {R"({"key":"a","rule":"whenActive","style":"icon","extra":1})", EarRule::WhenActive, ChipStyle::Icon},
    };
    for (const Case& c : cases) {
        NotchLayout layout = decoded(std::string(R"({"right":[)") + c.item + "]}");
        ASSERT_EQ(layout.right.size(), 1u) << c.item;
        EXPECT_EQ(layout.right[0], (EarItem{"a", c.rule, c.style})) << c.item;
    }
}

TEST(NotchLayoutJson, PanelItemSizeAndHidingFallBack) {
    struct Case {
        const char* item;
        PanelSize size;
        std::vector<std::string> hiding;
    } cases[] = {
        {R"({"key":"s"})", PanelSize::Row, {}},
        {R"({"key":"s","size":"giant","hiding":null})", PanelSize::Row, {}},
        {R"({"key":"s","size":2,"hiding":"s/a"})", PanelSize::Row, {}},
        {R"({"key":"s","size":"tile","hiding":["s/a",4]})", PanelSize::Tile, {}},
        {R"({"key":"s","size":"card","hiding":["s/a","s/b"]})", PanelSize::Card, {"s/a", "s/b"}},
    };
    for (const Case& c : cases) {
        NotchLayout layout = decoded(std::string(R"({"panel":[)") + c.item + "]}");
        ASSERT_EQ(layout.panel.size(), 1u) << c.item;
        EXPECT_EQ(layout.panel[0], (PanelItem{"s", c.size, c.hiding})) << c.item;
    }
}

TEST(NotchLayoutJson, AppearanceDefaultsAndFallbacks) {
    NotchLayout layout = decoded(R"({"appearance":{
        "a":{},
        "b":{"tint":"violet","label":null,"peeks":null},
        "c":{"tint":"teal","label":"CI","peeks":false},
        "d":{"tint":7,"label":""}}})");
    EXPECT_EQ(layout.appearance.at("a"), (VeskAppearance{std::nullopt, std::nullopt, true}));
    EXPECT_EQ(layout.appearance.at("b"), (VeskAppearance{std::nullopt, std::nullopt, true}));
    EXPECT_EQ(layout.appearance.at("c"), (VeskAppearance{IconTint::Teal, "CI", false}));
    EXPECT_EQ(layout.appearance.at("d"), (VeskAppearance{std::nullopt, "", true}));
}

TEST(NotchLayoutJson, BadDocumentsFailWholeAndNameThePath) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"left":[{"rule":"always"}]})", "left[0].key"},
        {R"({"left":[{"key":"a"},{"key":5}]})", "left[1].key"},
        {R"({"panel":[{"size":"tile"}]})", "panel[0].key"},
        {R"({"left":"builtin.timer"})", "left"},
        {R"({"version":"1"})", "version"},
        {R"({"version":1.5})", "version"},
        {R"({"version":18446744073709551615})", "version"},
        {R"({"tools":["tool.qr",3]})", "tools[1]"},
        {R"({"appearance":{"a":{"label":3}}})", "appearance.a.label"},
        {R"({"appearance":{"a":{"peeks":"no"}}})", "appearance.a.peeks"},
        {R"({"appearance":{"a":null}})", "appearance.a"},
        {R"({"appearance":[]})", "appearance"},
        {R"({"right":[3]})", "right[0]"},
        {R"([])", "the document"},
        {R"({"left":[)", "JSON"},
    };
    for (const Case& c : cases) {
        LayoutDecoding result = decodeNotchLayout(std::string_view(c.text));
        EXPECT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error().message.find(c.path), std::string::npos)
            << c.text << " gave: " << result.error().message;
    }
}

TEST(NotchLayoutJson, DuplicatesAndFullEarsDecodeAsWritten) {
    NotchLayout layout =
        decoded(R"({"left":[{"key":"a"},{"key":"a"},{"key":"b"},{"key":"c"},{"key":"d"},{"key":"e"}]})");
    EXPECT_EQ(layout.left.size(), 6u);
}

TEST(NotchLayoutJson, WritesOnlyWhatIsSetAndRoundTrips) {
    NotchLayout layout;
    layout.version = 4;
    layout.left = {{"builtin.pip", EarRule::Always, ChipStyle::Icon}};
    layout.right = {{"x/1", EarRule::Alerts, ChipStyle::Value}};
    layout.panel = {{"x", PanelSize::Tile, {"x/2"}}, {"y", PanelSize::Card, {}}};
    layout.tools = {"tool.qr"};
    layout.appearance = {{"x", {IconTint::Mint, "Deploys", false}}, {"y", {}}};

    json written = encodeNotchLayout(layout);
    EXPECT_EQ(written["panel"][0], json::parse(R"({"key":"x","size":"tile","hiding":["x/2"]})"));
    EXPECT_EQ(written["panel"][1], json::parse(R"({"key":"y","size":"card"})"));
    EXPECT_EQ(written["appearance"]["y"], json::parse(R"({"peeks":true})"));
    EXPECT_EQ(written["right"][0], json::parse(R"({"key":"x/1","rule":"alerts","style":"value"})"));

    auto encoded = encodeNotchLayoutText(layout);
    ASSERT_TRUE(succeeded(encoded));
    const std::string& text = *encoded;
    EXPECT_LT(text.find("\"appearance\""), text.find("\"left\""));
    EXPECT_LT(text.find("\"panel\""), text.find("\"right\""));
    EXPECT_LT(text.find("\"tools\""), text.find("\"version\""));
    EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";
    EXPECT_EQ(decoded(text), layout);
}

TEST(NotchLayoutJson, TextThatIsNotUtf8IsRefusedNotWritten) {
    NotchLayout layout;
    layout.tools = {"tool.\xff"};
    auto encoded = encodeNotchLayoutText(layout);
    ASSERT_FALSE(encoded.ok());
    EXPECT_NE(encoded.error().message, "");
}

}  // namespace notch_layout_json_test
}  // namespace nimbril
