#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "app/base/file_url.h"
#include "app/gallery/design_tool_scenarios.h"
#include "app/gallery/gallery_images.h"
#include "app/tools/colors/color_tool.h"
#include "app/tools/currency/currency_query.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/qr/qr_code_codec.h"
#include "app/tools/qr/qr_tool.h"
#include "app/tools/units/units_tool.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace design_tool_scenarios_test {

constexpr double kNow = 1790000000;

const std::vector<std::string> kNames = {"E00-tray",
                                         "E10-color-empty",
                                         "E11-color-violet",
                                         "E12-color-translucent",
                                         "E13-color-wide-gamut",
                                         "E14-color-light-named",
                                         "E16-color-picked-copied",
                                         "E15-color-unreadable",
                                         "E20-contrast-aa",
                                         "E21-contrast-aaa",
                                         "E22-contrast-fails",
                                         "E23-contrast-near-miss",
                                         "E24-contrast-translucent",
                                         "E25-contrast-unreadable",
                                         "E30-qr-link",
                                         "E31-qr-wifi",
                                         "E32-qr-read-empty",
                                         "E33-qr-read-found",
                                         "E34-qr-read-wifi",
                                         "E35-qr-read-none",
                                         "E36-qr-too-long",
                                         "E40-aspect-full-hd",
                                         "E41-aspect-approximate",
                                         "E42-aspect-device",
                                         "E43-aspect-vertical",
                                         "E44-aspect-invalid",
                                         "E45-aspect-empty",
                                         "E50-lorem-paragraphs",
                                         "E51-lorem-words-copied",
                                         "E52-lorem-sentences-shuffled",
                                         "E60-password-random",
                                         "E61-password-memorable",
                                         "E62-password-weak",
                                         "E63-password-long",
                                         "E70-units-empty",
                                         "E71-units-length",
                                         "E72-units-height",
                                         "E73-units-temperature",
                                         "E74-units-data",
                                         "E75-units-css",
                                         "E76-units-time-zones",
                                         "E77-units-now-in",
                                         "E78-units-currency",
                                         "E79-units-offline",
                                         "E80-units-unknown",
                                         "E81-units-mismatch"};

class DesignToolScenarios_ : public ::testing::Test {
protected:
    std::vector<Scenario> build(double now = kNow) { return DesignToolScenarios::build(now, root.path().string()); }

    static const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
        for (const Scenario& scene : scenes)
            if (scene.name == name) return scene;
        throw std::runtime_error("no scene " + name);
    }

    static std::string text(const Scenario& scene, const std::string& field) {
        return scene.toolValues.text(field).value_or("<none>");
    }

    static const ToolBlock::Status* firstStatus(const Scenario& scene) {
        return scene.toolBlocks.empty() ? nullptr : scene.toolBlocks.front().as<ToolBlock::Status>();
    }

    testing::TempFolder root;
};

TEST_F(DesignToolScenarios_, FortySixScenesInOrderOverTheDesignTray) {
    const std::vector<Scenario> scenes = build();
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::expanded) << scene.name;
        EXPECT_TRUE(scene.vesks.empty()) << scene.name;
        ASSERT_TRUE(scene.layout) << scene.name;
        EXPECT_EQ(scene.layout->tools,
                  (std::vector<std::string>{"tool.color", "tool.contrast", "tool.qr", "tool.aspect", "tool.lorem",
                                            "tool.password", "tool.units"}))
            << scene.name;
        EXPECT_TRUE(scene.layout->left.empty() && scene.layout->right.empty() && scene.layout->panel.empty());
        EXPECT_EQ(scene.geometry, Scenario::builtInDisplay());
    }
    EXPECT_EQ(names, kNames);
}

TEST_F(DesignToolScenarios_, OpenToolValuesAndAnswersPerScene) {
    const std::vector<Scenario> scenes = build();
    struct Case {
        std::string name;
        std::optional<std::string> tool;
        bool hasValues;
        bool hasAnswer;
    };
    const Case cases[] = {
        {"E00-tray", std::nullopt, false, false},          {"E10-color-empty", "tool.color", false, false},
        {"E11-color-violet", "tool.color", true, true},    {"E32-qr-read-empty", "tool.qr", true, false},
        {"E45-aspect-empty", "tool.aspect", false, false}, {"E78-units-currency", "tool.units", true, true}};
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.name);
        EXPECT_EQ(scene.openToolID, c.tool) << c.name;
        EXPECT_EQ(!scene.toolValues.values.empty(), c.hasValues) << c.name;
        EXPECT_EQ(!scene.toolBlocks.empty(), c.hasAnswer) << c.name;
    }
    EXPECT_EQ(named(scenes, "E11-color-violet").toolBlocks, ColorTool::blocks("#7C3AED"));
    // The whole text with its multiplication sign stands in the width; the height is empty.
    const Scenario& vertical = named(scenes, "E43-aspect-vertical");
    EXPECT_EQ(text(vertical, "width"), "1080×1920");
    EXPECT_EQ(text(vertical, "height"), "");
}

TEST_F(DesignToolScenarios_, CopiedStatusesStandFirst) {
    const std::vector<Scenario> scenes = build();
    struct Case {
        std::string name;
        std::string status;
    };
    const Case cases[] = {{"E16-color-picked-copied", "Copied oklch(76.5% 0.175 62.6)"},
                          {"E51-lorem-words-copied", "Copied 40 words"},
                          {"E61-password-memorable", "Copied"}};
    for (const Case& c : cases) {
        const ToolBlock::Status* status = firstStatus(named(scenes, c.name));
        ASSERT_NE(status, nullptr) << c.name;
        EXPECT_EQ(status->text, c.status) << c.name;
        EXPECT_EQ(status->tone, Tone::Positive) << c.name;
    }
    const Scenario& picked = named(scenes, "E16-color-picked-copied");
    std::vector<ToolBlock> rest(picked.toolBlocks.begin() + 1, picked.toolBlocks.end());
    EXPECT_EQ(rest, ColorTool::blocks("rgb(255 149 0)"));
}

TEST_F(DesignToolScenarios_, QRPostersDecodeAndTheGradientIsNeverRead) {
    const std::vector<Scenario> scenes = build();
    const QRCodeCodec codec;
    const auto found = named(scenes, "E33-qr-read-found");
    const auto* image = found.toolValues.find("image");
    ASSERT_NE(image, nullptr);
    const auto* files = image->as<ToolValue::Files>();
    ASSERT_TRUE(files && files->urls.size() == 1);
    const auto poster = localPathOf(files->urls.front());
    ASSERT_TRUE(poster);
    auto decoded = codec.decode(poster->string(), {});
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value(), std::vector<std::string>{DesignToolScenarios::kDownloadLink});
    EXPECT_EQ(found.toolBlocks, QRTool::readBlocks(codec, {DesignToolScenarios::kDownloadLink}));

    const auto wifi = named(scenes, "E34-qr-read-wifi");
    ASSERT_GE(wifi.toolBlocks.size(), 1u);
    EXPECT_EQ(wifi.toolBlocks.front(), ToolBlock::status("Found a QR code", Tone::Positive));

    const auto none = named(scenes, "E35-qr-read-none");
    EXPECT_NE(none.toolValues.find("image"), nullptr);
    EXPECT_EQ(none.toolBlocks, QRTool::readBlocks(codec, {}));
}

TEST_F(DesignToolScenarios_, ThePosterIsSixFortyByFourEightyWithTheCodeRightOfTheMiddle) {
    const QRCodeCodec codec;
    const auto file = GalleryImages::qrPoster(codec, "https://nimbril.dev", "Poster.png", root.path().string());
    ASSERT_TRUE(std::filesystem::exists(file));
    // The PNG's header holds the size: width and height as big-endian words at bytes 16 and 20.
    const std::string bytes = testing::readText(file);
    ASSERT_GT(bytes.size(), 24u);
    const auto word = [&bytes](std::size_t at) {
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(word(16), 640u);
    EXPECT_EQ(word(20), 480u);
    // Text the codec cannot hold leaves the target unwritten, its path returned all the same.
    const auto tooLong = GalleryImages::qrPoster(codec, std::string(4000, 'x'), "Long.png", root.path().string());
    EXPECT_EQ(tooLong.filename(), "Long.png");
    EXPECT_FALSE(std::filesystem::exists(tooLong));
}

TEST_F(DesignToolScenarios_, TwoBuildsAtOneMomentShowTheSameSecretsAndSentences) {
    const std::vector<Scenario> first = build();
    const std::vector<Scenario> second = build();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].toolValues, second[i].toolValues) << first[i].name;
        EXPECT_EQ(first[i].toolBlocks, second[i].toolBlocks) << first[i].name;
    }
    // Another moment moves only the time-bound units answers.
    const std::vector<Scenario> later = build(kNow + 7 * 3600);
    for (const char* name : {"E52-lorem-sentences-shuffled", "E60-password-random", "E63-password-long"})
        EXPECT_EQ(named(first, name).toolBlocks, named(later, name).toolBlocks) << name;
}

TEST_F(DesignToolScenarios_, SeedsAndTheirFirstDraws) {
    struct Case {
        std::string name;
        std::uint64_t seed;
    };
    const Case cases[] = {{"", 0},
                          {"a", 97},
                          {"ab", 97 * 31 + 98},
                          {"E60-password-random", 0x514eac44fc022c27ull},
                          {"E61-password-memorable", 0xb9d33a7e00a5d04dull}};
    for (const Case& c : cases) EXPECT_EQ(DesignToolScenarios::passwordSeed(c.name), c.seed) << c.name;
    // One changed byte changes the seed.
    EXPECT_NE(DesignToolScenarios::passwordSeed("E60-password-random"),
              DesignToolScenarios::passwordSeed("E60-password-randon"));

    struct Draw {
        std::uint64_t state;
        std::uint64_t first;
    };
    const Draw draws[] = {
        {0x6C6F72656D21ull, 0xbbbd5d31ca00a063ull}, {7, 0x63cbe1e459320dd7ull}, {42, 0xbdd732262feb6e95ull}};
    for (const Draw& d : draws) EXPECT_EQ(SplitMix64(d.state).next(), d.first) << d.state;
}

TEST_F(DesignToolScenarios_, RecentColoursAndTheRatesAreTheSamples) {
    EXPECT_EQ(DesignToolScenarios::recentColors(),
              (std::vector<std::string>{"#0A84FF", "#FF6347", "#34C759", "#1D1D1F", "color(display-p3 1 0.2 0.3)"}));
    const CurrencyRates::Rates& rates = GalleryImages::sampleRates();
    EXPECT_EQ(rates.day, "2026-09-25");
    EXPECT_EQ(rates.perEuro.size(), 9u);
    EXPECT_EQ(rates.perEuro.at("EUR"), 1);
    EXPECT_EQ(rates.perEuro.at("USD"), 1.1712);
    EXPECT_EQ(rates.perEuro.at("CHF"), 0.9345);

    const std::vector<Scenario> scenes = build();
    const auto query = CurrencyRates::parseQuery("100 USD to EUR");
    ASSERT_TRUE(query);
    EXPECT_EQ(named(scenes, "E78-units-currency").toolBlocks,
              UnitsTool::currencyBlocks(*query, rates, icu::Locale::getDefault()));
    EXPECT_EQ(named(scenes, "E79-units-offline").toolBlocks, UnitsTool::ratesUnavailable());
}

}  // namespace design_tool_scenarios_test
}  // namespace nimbril
