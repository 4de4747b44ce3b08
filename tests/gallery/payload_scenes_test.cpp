#include <gtest/gtest.h>

#include "app/gallery/payload_scenes.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace payload_scenes_test {

constexpr double kNow = 1781000000;
const VeskDecoderSettings kSettings{kNow, 1};

const char* const kOne = R"({"id":"dev.nimbril.claude-code/a","title":"A","layout":"stat","data":{"value":1}})";
const char* const kTwo = R"({"id":"b","title":"B","layout":"stat","data":{"value":2}})";

std::vector<std::string> ids(const std::vector<VeskPayload>& payloads) {
    std::vector<std::string> out;
    for (const VeskPayload& payload : payloads) out.push_back(payload.id);
    return out;
}

std::vector<std::string> names(const std::vector<Scenario>& scenes) {
    std::vector<std::string> out;
    for (const Scenario& scene : scenes) out.push_back(scene.name);
    return out;
}

TEST(PayloadFile, ReadsAListAWrappedListOrOnePayload) {
    const std::string list = std::string("[") + kOne + "," + kTwo + "]";
    struct Case {
        std::string text;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {list, {"dev.nimbril.claude-code/a", "b"}},
        {R"({"payloads":)" + list + "}", {"dev.nimbril.claude-code/a", "b"}},
        {kOne, {"dev.nimbril.claude-code/a"}},
    };
    for (const Case& c : cases) {
        auto decoded = PayloadScenes::decode(c.text, kSettings, "cards.json");
        ASSERT_TRUE(decoded.ok()) << c.text << ": " << decoded.error().description;
        EXPECT_EQ(ids(decoded.value()), c.ids);
    }
}

TEST(PayloadFile, RefusesWhatGivesNoCardWithAReadableReason) {
    struct Case {
        std::string text;
        std::string reasonHolds;
    };
    const std::vector<Case> cases = {
        {"", "parse error"},
        {"{not json", "parse error"},
        {"42", "does not start with a list or an object"},
        {R"("text")", "does not start with a list or an object"},
        {R"({"payloads":null})", "payloads"},
        {R"({"payloads":{}})", "payloads"},
        {"[]", "no payloads in cards.json"},
        {R"({"payloads":[]})", "no payloads in cards.json"},
        {std::string("[") + kOne + R"(,{"id":"x","title":"X","layout":"stat","data":{}}])", "[1]"},
        {R"({"payloads":[{"id":"x","title":"X","layout":"nope","data":{}}]})", "payloads[0]"},
        {R"({"id":"x","layout":"stat","data":{"value":1}})", "title"},
        {R"([{"id":"x","title":"X","layout":"stat","data":{"value":1},"extra":1e400}])", "number overflow"},
        {R"({"payloads":[{"id":"x","title":"X","layout":"stat","data":{"value":-1e400}}]})", "number overflow"},
        {"[" + std::string(330, '9') + "]", "number overflow"},
        // The size the local API allows a card, with a title that alone is larger.
        {std::string("[") + kOne + R"(,{"id":"x","title":")" + std::string(4100, 'T') +
             R"(","layout":"stat","data":{"value":1}}])",
         "the payload at [1] is over the 4096-byte limit of a card"},
    };
    for (const Case& c : cases) {
        auto decoded = PayloadScenes::decode(c.text, kSettings, "cards.json");
        ASSERT_FALSE(decoded.ok()) << c.text;
        EXPECT_NE(decoded.error().description.find(c.reasonHolds), std::string::npos)
            << c.text << " gave: " << decoded.error().description;
    }
}

TEST(PayloadFile, AHugeNumberIsReportedBrieflyAndDeepNestingIsRead) {
    // A number's whole text would make the reason as long as the file.
    auto huge = PayloadScenes::decode("[" + std::string(60000, '9') + "]", kSettings, "cards.json");
    ASSERT_FALSE(huge.ok());
    EXPECT_NE(huge.error().description.find("number overflow"), std::string::npos) << huge.error().description;
    EXPECT_LE(huge.error().description.size(), 210u);

    for (const int levels : {10000, 200000}) {
        SCOPED_TRACE(levels);
        const std::string deep = std::string(R"([{"id":"x","title":"X","layout":"stat","data":{"value":1},"extra":)") +
                                 std::string(levels, '[') + std::string(levels, ']') + "}]";
        auto decoded = PayloadScenes::decode(deep, kSettings, "cards.json");
        ASSERT_TRUE(decoded.ok()) << decoded.error().description;
        EXPECT_EQ(ids(decoded.value()), std::vector<std::string>{"x"});
    }
}

TEST(PayloadSources, ComeFromTheShippedManifestOrTheIdsFirstPiece) {
    const std::map<std::string, VeskSource> manifests = {
        {"dev.nimbril.claude-code", {"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange}}};
    const auto source = [&manifests](std::string id, std::optional<std::string> title = std::nullopt,
                                     std::optional<std::string> color = std::nullopt) {
        VeskPayload payload;
        payload.id = std::move(id);
        return PayloadScenes::sourceFor(payload, manifests, title, color);
    };
    EXPECT_EQ(source("dev.nimbril.claude-code/x"), manifests.at("dev.nimbril.claude-code"));
    EXPECT_EQ(source("plain"), (VeskSource{"plain", "plain", std::nullopt, std::nullopt}));
    EXPECT_EQ(source("maker/one/two"), (VeskSource{"maker", "maker", std::nullopt, std::nullopt}));
    EXPECT_EQ(source(""), (VeskSource{"extension", "extension", std::nullopt, std::nullopt}));
    EXPECT_EQ(source("///"), (VeskSource{"extension", "extension", std::nullopt, std::nullopt}));
    EXPECT_EQ(source("dev.nimbril.claude-code/x", "Mine").title, "Mine");
    EXPECT_EQ(source("dev.nimbril.claude-code/x", "").title, "Claude Code");
    for (const char* teal : {"TEAL", "Teal", "teal"})
        EXPECT_EQ(source("plain", std::nullopt, teal).color, IconTint::Teal);
    EXPECT_EQ(source("dev.nimbril.claude-code/x", std::nullopt, "beige").color, IconTint::Orange);
    EXPECT_EQ(source("dev.nimbril.claude-code/x", std::nullopt, "").color, IconTint::Orange);
}

TEST(PayloadSources, ManifestsAreReadFromTheShippedExtensionsOnly) {
    testing::TempFolder resources;
    resources.write("Extensions/a/package.json",
                    R"({"nimbril":{"id":"dev.a","title":"Alpha","icon":"star","color":"teal"}})");
    resources.write("Extensions/b/package.json", R"({"nimbril":{"id":"dev.b","color":"Teal","title":3}})");
    resources.write("Extensions/c/package.json", R"({"nimbril":{"title":"No id"}})");
    resources.write("Extensions/d/package.json", "not json");
    resources.write("Extensions/.hidden/package.json", R"({"nimbril":{"id":"dev.hidden"}})");
    const auto manifests = PayloadScenes::bundledManifests(resources.path());
    ASSERT_EQ(manifests.size(), 3u);
    EXPECT_EQ(manifests.at("dev.a"), (VeskSource{"dev.a", "Alpha", "star", IconTint::Teal}));
    // The colour is read exactly as written; a title that is not text falls back to the id.
    EXPECT_EQ(manifests.at("dev.b"), (VeskSource{"dev.b", "dev.b", std::nullopt, std::nullopt}));
    EXPECT_TRUE(manifests.count("dev.hidden"));
    EXPECT_TRUE(PayloadScenes::bundledManifests(std::nullopt).empty());
    EXPECT_TRUE(PayloadScenes::bundledManifests(resources.path() / "missing").empty());
}

TEST(PayloadScenesList, IndexesHaveTwoDigitsUpTo99AndThreeFrom100) {
    EXPECT_EQ(PayloadScenes::sceneIndex(0), "00");
    EXPECT_EQ(PayloadScenes::sceneIndex(7), "07");
    EXPECT_EQ(PayloadScenes::sceneIndex(99), "99");
    EXPECT_EQ(PayloadScenes::sceneIndex(100), "100");
}

TEST(PayloadScenesList, CompactAndListThenAPeekAndAHeroPerPayload) {
    auto payloads = PayloadScenes::decode(std::string("[") + kOne + "," + kTwo + "," + kOne + "]", kSettings, "f");
    ASSERT_TRUE(payloads.ok());
    const std::vector<VeskSource> sources(3, VeskSource{"s", "S", std::nullopt, std::nullopt});
    const auto scenes = PayloadScenes::ScenePlan(payloads.value(), sources, kNow).all();
    EXPECT_EQ(names(scenes), (std::vector<std::string>{"compact", "expanded-list", "peek-00", "hero-00", "peek-01",
                                                       "hero-01", "peek-02", "hero-02"}));
    EXPECT_EQ(scenes[0].kind, Scenario::Kind::compact);
    EXPECT_EQ(scenes[1].kind, Scenario::Kind::expanded);
    EXPECT_EQ(scenes[0].vesks.size(), 3u);
    // Two payloads with one id: each peek leads with its own and leaves the other out.
    EXPECT_EQ(scenes[2].kind, Scenario::Kind::peek);
    ASSERT_EQ(scenes[2].vesks.size(), 2u);
    EXPECT_EQ(scenes[2].vesks[0].id(), "dev.nimbril.claude-code/a");
    EXPECT_EQ(scenes[2].vesks[1].id(), "b");
    ASSERT_EQ(scenes[4].vesks.size(), 3u);
    EXPECT_EQ(scenes[4].vesks[0].id(), "b");
    EXPECT_EQ(scenes[2].layout, NotchLayout{});
    EXPECT_FALSE(scenes[3].layout);
    EXPECT_EQ(scenes[3].vesks.size(), 1u);
    for (const Scenario& scene : scenes) {
        EXPECT_EQ(scene.geometry, Scenario::builtInDisplay());
        EXPECT_FALSE(scene.peekItemID);
        for (const Vesk& vesk : scene.vesks) {
            EXPECT_EQ(vesk.receivedAt, kNow);
            EXPECT_EQ(vesk.arrival, 0);
        }
    }
}

TEST(PayloadScenesList, AListCardPeeksItsNewlyNotableItem) {
    const char* const list =
        R"({"id":"ci","title":"CI","layout":"list","data":{"items":[{"id":"ok","title":"Build","state":"success"},)"
        R"({"id":"bad","title":"Lint","state":"failure"}]}})";
    auto payloads = PayloadScenes::decode(list, kSettings, "f");
    ASSERT_TRUE(payloads.ok()) << payloads.error().description;
    const auto scenes = PayloadScenes::ScenePlan(payloads.value(), {VeskSource{"ci", "ci", {}, {}}}, kNow).all();
    EXPECT_EQ(scenes[2].peekItemID, "bad");
}

TEST(PayloadScenesList, AHundredAndOnePayloadsEndWithIndex100) {
    std::vector<VeskPayload> payloads(101);
    for (std::size_t i = 0; i < payloads.size(); ++i) payloads[i].id = "p" + std::to_string(i);
    const auto scenes = PayloadScenes::ScenePlan(payloads, std::vector<VeskSource>(101), kNow).all();
    ASSERT_EQ(scenes.size(), 204u);
    EXPECT_EQ(scenes[202].name, "peek-100");
    EXPECT_EQ(scenes[203].name, "hero-100");
    EXPECT_EQ(scenes[201].name, "hero-99");
}

}  // namespace payload_scenes_test
}  // namespace nimbril
