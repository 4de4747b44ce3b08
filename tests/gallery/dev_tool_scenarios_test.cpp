#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unicode/timezone.h>

#include <memory>

#include "app/base/base64.h"
#include "app/base/file_url.h"
#include "app/gallery/call_tool_scenarios.h"
#include "app/gallery/dev_tool_fixtures.h"
#include "app/gallery/dev_tool_scenarios.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/cron/cron_tool.h"
#include "app/tools/hash/digests.h"
#include "app/tools/http/http_tool.h"
#include "app/tools/kit/split_mix64.h"
#include "app/tools/tool_sessions.h"
#include "app/tools/uuid/identifiers.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace dev_tool_scenarios_test {

constexpr double kNow = 1790000000;

const std::vector<std::string> kNames = {
    "D10-http-empty",         "D11-http-created",      "D12-http-not-found",   "D13-http-connection-refused",
    "D14-http-timeout",       "D15-http-bad-scheme",   "D16-http-copied-curl", "D20-json-empty",
    "D21-json-format",        "D22-json-error",        "D23-json-typescript",  "D24-json-path",
    "D25-json-minify",        "D30-jwt-valid",         "D31-jwt-expired",      "D32-jwt-invalid",
    "D40-encode-base64-auto", "D41-encode-url",        "D42-encode-binary",    "D43-encode-error",
    "D50-hash-text",          "D51-hash-file-match",   "D52-hash-mismatch",    "D60-uuid-generate",
    "D61-uuid-inspect",       "D70-timestamp-seconds", "D71-timestamp-ms",     "D72-timestamp-now",
    "D73-timestamp-error",    "D80-regex-matches",     "D81-regex-error",      "D82-regex-empty",
    "D90-cron-window",        "D91-cron-monthly-utc",  "D92-cron-error",       "D93-cron-never"};

class DevToolScenarios_ : public ::testing::Test {
protected:
    std::vector<Scenario> build(double now = kNow) { return DevToolScenarios::build(now, root.path().string()); }

    static const Scenario& named(const std::vector<Scenario>& scenes, const std::string& name) {
        for (const Scenario& scene : scenes)
            if (scene.name == name) return scene;
        throw std::runtime_error("no scene " + name);
    }

    std::filesystem::path download() const {
        return GalleryTempFolder::ensure(root.path().string()).value() / DevToolFixtures::kDownloadName;
    }

    testing::TempFolder root;
};

TEST_F(DevToolScenarios_, ThirtySixScenesInOrderOverTheDeveloperTray) {
    std::vector<std::string> names;
    for (const Scenario& scene : build()) {
        names.push_back(scene.name);
        EXPECT_EQ(scene.kind, Scenario::Kind::expanded);
        ASSERT_TRUE(scene.layout && scene.openToolID);
        EXPECT_EQ(scene.layout->tools, DevToolScenarios::tray());
        EXPECT_FALSE(scene.configureTool) << scene.name;
    }
    EXPECT_EQ(names, kNames);
}

TEST_F(DevToolScenarios_, RequestsOfTheHTTPScenes) {
    const std::vector<Scenario> scenes = build();
    struct Case {
        std::string name;
        std::string method;
        std::string url;
        std::size_t headers;
        bool body;
        std::optional<Tone> tone;
    };
    const Case cases[] = {
        {"D11-http-created", "POST", "https://api.acme-demo.dev/v1/users", 2, true, Tone::Positive},
        {"D12-http-not-found", "GET", "https://api.acme-demo.dev/v1/users/usr_404", 0, false, Tone::Warning},
        {"D13-http-connection-refused", "GET", "http://localhost:3000/health", 0, false, Tone::Critical},
        {"D14-http-timeout", "GET", "https://slow.acme-demo.dev/report", 0, false, Tone::Critical},
        {"D15-http-bad-scheme", "GET", "ftp://files.acme-demo.dev/dump.sql", 0, false, Tone::Critical},
        {"D16-http-copied-curl", "POST", "https://api.acme-demo.dev/v1/users", 2, true, Tone::Positive}};
    for (const Case& c : cases) {
        const Scenario& scene = named(scenes, c.name);
        const HTTPDraft draft = HTTPTool::draft(scene.toolValues);
        EXPECT_EQ(draft.method, c.method) << c.name;
        EXPECT_EQ(draft.url, c.url) << c.name;
        EXPECT_EQ(draft.headers.size(), c.headers) << c.name;
        EXPECT_EQ(!draft.body.empty(), c.body) << c.name;
        ASSERT_FALSE(scene.toolBlocks.empty()) << c.name;
        const auto* status = scene.toolBlocks.front().as<ToolBlock::Status>();
        ASSERT_NE(status, nullptr) << c.name;
        EXPECT_EQ(status->tone, c.tone) << c.name;
        EXPECT_FALSE(status->text.empty()) << c.name;
    }
    EXPECT_EQ(named(scenes, "D16-http-copied-curl").toolBlocks.front(),
              ToolBlock::status("Copied as cURL", Tone::Positive));
}

TEST_F(DevToolScenarios_, EmptyScenesAndTheTimestampOfNow) {
    const std::vector<Scenario> scenes = build();
    for (const char* name : {"D10-http-empty", "D20-json-empty", "D82-regex-empty"}) {
        EXPECT_TRUE(named(scenes, name).toolValues.values.empty()) << name;
        EXPECT_TRUE(named(scenes, name).toolBlocks.empty()) << name;
    }
    const Scenario& now = named(scenes, "D72-timestamp-now");
    EXPECT_TRUE(now.toolValues.values.empty());
    EXPECT_FALSE(now.toolBlocks.empty());
    EXPECT_EQ(named(scenes, "D70-timestamp-seconds").toolValues.text("input"), std::to_string(1790000000 - 10800));
    EXPECT_EQ(named(scenes, "D71-timestamp-ms").toolValues.text("input"),
              std::to_string((1790000000LL + 1036800) * 1000));
}

TEST_F(DevToolScenarios_, TheTokensCarryTheirMoments) {
    const std::vector<Scenario> scenes = build();
    struct Case {
        std::string name;
        std::int64_t issued;
        std::int64_t expires;
    };
    const Case cases[] = {{"D30-jwt-valid", 1790000000 - 3600, 1790000000 + 7200},
                          {"D31-jwt-expired", 1790000000 - 345600, 1790000000 - 259200}};
    for (const Case& c : cases) {
        const std::string token = named(scenes, c.name).toolValues.text("token").value_or("");
        EXPECT_EQ(token, DevToolFixtures::jwt(double(c.issued) + 0.9, double(c.expires) + 0.4)) << c.name;
        const auto dot = token.find('.');
        const auto claims = token.substr(dot + 1, token.rfind('.') - dot - 1);
        std::string padded = claims;
        for (char& ch : padded) ch = ch == '-' ? '+' : ch == '_' ? '/' : ch;
        while (padded.size() % 4) padded += '=';
        const std::string json = base64Decode(padded).value_or("");
        EXPECT_NE(json.find("\"iat\":" + std::to_string(c.issued) + ","), std::string::npos) << json;
        EXPECT_NE(json.find("\"exp\":" + std::to_string(c.expires) + "}"), std::string::npos) << json;
        // 43 signature characters after the last dot.
        EXPECT_EQ(token.size() - token.rfind('.') - 1, 43u);
    }
    EXPECT_EQ(named(scenes, "D32-jwt-invalid").toolValues.text("token")->size(), 32u);
}

TEST_F(DevToolScenarios_, TheDownloadIsMadeOnceFromStateFortyTwo) {
    const auto file = DevToolFixtures::downloadFile(root.path().string());
    EXPECT_EQ(file, download());
    ASSERT_EQ(std::filesystem::file_size(file), 2400000u);
    const std::string bytes = testing::readText(file);
    SplitMix64 generator(42);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(std::uint8_t(bytes[i]), generator.next() & 0xFF) << i;

    // Kept when whole: the same file, not written again.
    struct stat before {
    }, after{};
    ::stat(file.c_str(), &before);
    DevToolFixtures::downloadFile(root.path().string());
    ::stat(file.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // A cut-short file is made again.
    std::filesystem::resize_file(file, 1000);
    DevToolFixtures::downloadFile(root.path().string());
    EXPECT_EQ(std::filesystem::file_size(file), 2400000u);

    // A link planted under the name is replaced, never written through.
    const auto target = root.write("victim.txt", "keep");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(target, file);
    DevToolFixtures::downloadFile(root.path().string());
    EXPECT_TRUE(testing::readText(target) == "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::file_size(file), 2400000u);
}

TEST_F(DevToolScenarios_, TheHashScenesMatchAndMismatchTheDownload) {
    const std::vector<Scenario> scenes = build();
    const auto digests = Digests::ofFile(download(), 1048576);
    ASSERT_TRUE(digests.ok());
    std::string upper = digests.value().sha256;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Scenario& match = named(scenes, "D51-hash-file-match");
    EXPECT_EQ(match.toolValues.text("expected"), "sha256:" + upper);
    const auto* file = match.toolValues.find("file");
    ASSERT_TRUE(file && file->as<ToolValue::Files>());
    EXPECT_EQ(localPathOf(file->as<ToolValue::Files>()->urls.at(0)), download());
    ASSERT_FALSE(match.toolBlocks.empty());
    EXPECT_EQ(match.toolBlocks.front().as<ToolBlock::Status>()->tone, Tone::Positive);
    const Scenario& mismatch = named(scenes, "D52-hash-mismatch");
    ASSERT_FALSE(mismatch.toolBlocks.empty());
    EXPECT_EQ(mismatch.toolBlocks.front().as<ToolBlock::Status>()->tone, Tone::Critical);
}

TEST_F(DevToolScenarios_, IdentifiersStepByAMillisecondAndTheInspectedOneIsTwoDaysOld) {
    const std::vector<Scenario> scenes = build();
    const Scenario& generated = named(scenes, "D60-uuid-generate");
    std::vector<std::string> ids;
    for (const ToolBlock& block : generated.toolBlocks)
        if (const auto* code = block.as<ToolBlock::Code>()) {
            std::string line;
            for (const char c : code->text + "\n") {
                if (c != '\n') {
                    line += c;
                } else if (!line.empty()) {
                    ids.push_back(line);
                    line.clear();
                }
            }
        }
    ASSERT_EQ(ids.size(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto reading = Identifiers::read(ids[i]);
        ASSERT_TRUE(reading && reading->date) << ids[i];
        EXPECT_EQ(reading->version, 7);
        EXPECT_NEAR(*reading->date, kNow + double(i) / 1000, 0.0005) << ids[i];
    }
    const auto inspected = Identifiers::read(named(scenes, "D61-uuid-inspect").toolValues.text("inspect").value_or(""));
    ASSERT_TRUE(inspected && inspected->date);
    EXPECT_NEAR(*inspected->date, kNow - 172800, 0.001);

    // Another moment keeps the random parts: the last 16 hex digits.
    const std::vector<Scenario> later = build(kNow + 3600);
    const std::string first = named(later, "D61-uuid-inspect").toolValues.text("inspect").value_or("");
    EXPECT_EQ(first.substr(first.size() - 12), inspected->canonical.substr(inspected->canonical.size() - 12));
}

TEST_F(DevToolScenarios_, TheMonthlyCronRunsInUTCWhateverTheMachinesZone) {
    std::unique_ptr<icu::TimeZone> previous(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Tokyo"));
    icu::UnicodeString id;
    std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(id);
    ASSERT_EQ(id, icu::UnicodeString("Asia/Tokyo"));
    const std::vector<Scenario> scenes = build();
    std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("Etc/UTC"));
    std::unique_ptr<icu::TimeZone> tokyo(icu::TimeZone::createTimeZone("Asia/Tokyo"));
    EXPECT_EQ(named(scenes, "D91-cron-monthly-utc").toolBlocks, CronTool::blocks("30 2 1 * *", kNow, *utc, ""));
    EXPECT_NE(named(scenes, "D91-cron-monthly-utc").toolBlocks, CronTool::blocks("30 2 1 * *", kNow, *tokyo, ""));
    EXPECT_EQ(named(scenes, "D90-cron-window").toolBlocks, CronTool::blocks("*/15 9-17 * * 1-5", kNow, *tokyo, ""));
    icu::TimeZone::adoptDefault(previous.release());
}

TEST_F(DevToolScenarios_, TwoBuildsAtOneMomentAreAlike) {
    const std::vector<Scenario> first = build();
    const std::vector<Scenario> second = build();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].toolValues, second[i].toolValues) << first[i].name;
        EXPECT_EQ(first[i].toolBlocks, second[i].toolBlocks) << first[i].name;
    }
}

TEST(CallToolScenarios, ThreeScenesAndTheirPrompterHooks) {
    const std::vector<Scenario> scenes = CallToolScenarios::build();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].name, "Q1x-teleprompter-script");
    EXPECT_EQ(scenes[1].name, "Q1x-teleprompter-rolling");
    EXPECT_EQ(scenes[2].name, "Q2x-mirror-allow");
    EXPECT_EQ(scenes[2].openToolID, "tool.mirror");
    EXPECT_FALSE(scenes[2].configureTool);
    for (const Scenario& scene : scenes) EXPECT_EQ(scene.layout->tools, CallToolScenarios::tray());
    EXPECT_EQ(scenes[0].toolValues.text("script"), CallToolScenarios::kScript);

    ManualClock clock(kNow);
    ManualScheduler scheduler(clock);
    Prompter prompter(clock);
    auto tool = std::make_shared<TeleprompterTool>(prompter);
    ToolSessions sessions(ToolSession::Services{scheduler, nullptr, {}});
    auto session = sessions.preset(tool, scenes[1].toolValues.values, {});
    // Each hook sets what its picture needs, whatever the other left.
    prompter.begin();
    scenes[1].configureTool(*session);
    EXPECT_TRUE(prompter.isShowing());
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_EQ(prompter.offset(kNow + 10, 30), 40);
    scenes[0].configureTool(*session);
    EXPECT_FALSE(prompter.isShowing());
    EXPECT_FALSE(prompter.rollingSince());
}

}  // namespace dev_tool_scenarios_test
}  // namespace nimbril
