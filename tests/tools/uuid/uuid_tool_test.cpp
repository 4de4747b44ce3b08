#include "app/base/ascii.h"
#include "app/platform/clock.h"
#include "app/tools/time/relative_time.h"
#include "app/tools/uuid/identifiers.h"
#include "app/tools/uuid/uuid_tool.h"

#include <gtest/gtest.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace uuid_tool_test {

constexpr double kNow = 1790412067.123;

// Bytes that differ from draw to draw, or a failing source after `failAfter` draws.
struct FakeRandom {
    int draws = 0;
    std::optional<int> failAfter;

    UUIDTool::RandomSource source() {
        return [this](std::size_t count) -> Result<std::string, RandomError> {
            if (failAfter && draws >= *failAfter) return RandomError{EIO};
            std::string bytes(count, '\0');
            for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(draws * 31 + i * 7 + 200);
            ++draws;
            return bytes;
        };
    }
};

class UUIDToolRun : public ::testing::Test {
protected:
    ManualClock clock{kNow};
    FakeRandom random;
    UUIDTool tool{{.clock = clock, .random = random.source()}};

    Result<std::vector<ToolBlock>, ToolError> run(ToolValues values, const std::string& action = "generate") {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run(action, values, {}, [&](Result<std::vector<ToolBlock>, ToolError> a) { answer = std::move(a); });
        EXPECT_TRUE(answer) << "answers at once";
        return answer ? std::move(*answer) : Result<std::vector<ToolBlock>, ToolError>(ToolError::unsupported());
    }

    // The generated lines and the heading of a run that generated.
    std::pair<std::string, std::vector<std::string>> generated(ToolValues values) {
        auto answer = run(std::move(values));
        if (!answer.ok() || answer.value().size() != 2) return {"no answer", {}};
        const auto* heading = answer.value()[0].as<ToolBlock::Heading>();
        const auto* code = answer.value()[1].as<ToolBlock::Code>();
        if (!heading || !code || code->language) return {"wrong blocks", {}};
        std::vector<std::string> lines;
        std::string line;
        for (char c : code->text + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        return {heading->text, lines};
    }
};

TEST_F(UUIDToolRun, ThreeRandomUUIDs) {
    const auto [heading, lines] = generated({{{"kind", ToolValue::choice("v4")}, {"count", ToolValue::number(3)}}});
    EXPECT_EQ(heading, "3 × UUID v4 · random");
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), 36u) << line;
        EXPECT_EQ(line[14], '4') << line;
        EXPECT_NE(std::string("89ab").find(line[19]), std::string::npos) << line;
        EXPECT_EQ(line, asciiLowercased(line));
        EXPECT_EQ(Identifiers::read(line)->version, 4);
    }
    EXPECT_NE(lines[0], lines[1]) << "each from its own draw";
    EXPECT_EQ(random.draws, 3);
}

TEST_F(UUIDToolRun, ULIDsAreLowerCaseUnlessUppercaseIsOn) {
    auto [heading, lines] = generated({{{"kind", ToolValue::choice("ulid")}}});
    EXPECT_EQ(heading, "ULID · time-ordered, 26 characters");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 26u);
    EXPECT_EQ(lines[0], asciiLowercased(lines[0]));
    const auto reading = Identifiers::read(lines[0]);
    ASSERT_TRUE(reading && reading->date);
    EXPECT_DOUBLE_EQ(*reading->date, 1790412067.123) << "the clock's milliseconds";

    std::tie(heading, lines) = generated({{{"kind", ToolValue::choice("ulid")}, {"uppercase", ToolValue::flag(true)}}});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], asciiUppercased(lines[0]));
    EXPECT_NE(lines[0], asciiLowercased(lines[0]));
}

TEST_F(UUIDToolRun, Version7CarriesTheClocksMilliseconds) {
    clock.set(1790412067.9876);
    const auto [heading, lines] = generated(
        {{{"kind", ToolValue::choice("v7")}, {"count", ToolValue::number(2)}, {"uppercase", ToolValue::flag(true)}}});
    EXPECT_EQ(heading, "2 × UUID v7 · time-ordered, sorts by creation");
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line, asciiUppercased(line));
        const auto reading = Identifiers::read(line);
        ASSERT_TRUE(reading && reading->date);
        EXPECT_EQ(reading->version, 7);
        EXPECT_EQ(reading->variant, "RFC 9562");
        EXPECT_DOUBLE_EQ(*reading->date, 1790412067.987);
    }
}

TEST_F(UUIDToolRun, TheCountIsClampedThenCut) {
    struct Case {
        std::optional<double> count;
        std::size_t made;
    };
    const Case cases[] = {{0, 1},
                          {25, 20},
                          {2.9, 2},
                          {-5, 1},
                          {0.5, 1},
                          {20, 20},
                          {1, 1},
                          {std::nullopt, 1},
                          {std::numeric_limits<double>::quiet_NaN(), 1},
                          {std::numeric_limits<double>::infinity(), 20}};
    for (const Case& c : cases) {
        ToolValues values;
        if (c.count) values.values.emplace("count", ToolValue::number(*c.count));
        EXPECT_EQ(generated(values).second.size(), c.made) << (c.count ? *c.count : -1);
    }
    ToolValues text{{{"count", ToolValue::text("5")}, {"kind", ToolValue::choice("v9")}}};
    const auto [heading, lines] = generated(text);
    EXPECT_EQ(heading, "UUID v4 · random") << "a count of another kind is 1 and an unknown kind is v4";
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(UUIDToolRun, AFailedDrawGeneratesNothing) {
    random.failAfter = 1;
    const auto answer = run({{{"count", ToolValue::number(3)}}});
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), ToolError::failed("Couldn’t get secure random numbers, so nothing was generated."));
}

TEST_F(UUIDToolRun, PastedTextIsReadInsteadAndGenerateClearsIt) {
    const ToolValues pasted{
        {{"inspect", ToolValue::text("  01ARZ3NDEKTSV4RRFFQ69G5FAV ")}, {"count", ToolValue::number(3)}}};
    const auto answer = run(pasted, "live");
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value(), UUIDTool::inspectionBlocks("01ARZ3NDEKTSV4RRFFQ69G5FAV", kNow, {}, {}));
    EXPECT_EQ(random.draws, 0);

    const auto cleared = tool.revise(pasted, ToolTrigger::action("generate"));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->text("inspect"), "");
    EXPECT_EQ(generated(*cleared).second.size(), 3u) << "the next run generates";
    EXPECT_EQ(tool.revise(pasted, ToolTrigger::field("inspect")), std::nullopt);
    EXPECT_EQ(tool.revise({{{"count", ToolValue::number(3)}}}, ToolTrigger::action("generate")), std::nullopt);
    EXPECT_EQ(tool.revise({{{"inspect", ToolValue::text("  ")}}}, ToolTrigger::action("generate"))->text("inspect"), "")
        << "blanks are cleared too";
    EXPECT_EQ(generated({{{"inspect", ToolValue::text(" \n ")}}}).second.size(), 1u) << "blanks generate";
}

// The creation time as the row shows it: the locale's medium date and time in the zone.
std::string created(double date, double now) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kMedium, icu::DateFormat::kMedium, icu::Locale("en_US")));
    format->adoptTimeZone(icu::TimeZone::createTimeZone("Europe/Berlin"));
    icu::UnicodeString out;
    format->format(date * 1000, out);
    std::string text;
    out.toUTF8String(text);
    return text + " · " + RelativeTime::phrase(date, now, "en_US");
}

TEST(UUIDToolInspection, AnswersWithTheTitleAndTheRowsThatApply) {
    struct Case {
        const char* text;
        std::vector<ToolBlock> expected;
    };
    const double rfc = 854991792.216875;  // 1997-02-03T17:43:12.216875Z
    const double ulid = 1469922850.259;   // 2016-07-30T23:54:10.259Z
    const std::vector<Case> cases = {
        {"urn:uuid:F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6",
         {ToolBlock::status("UUID version 1 · time and node", Tone::Neutral),
          ToolBlock{ToolBlock::Table{{{"Variant", "RFC 9562"},
                                      {"Created", created(rfc, kNow)},
                                      {"Canonical", "f81d4fae-7dec-11d0-a765-00a0c91e6bf6"},
                                      {"Hex", "f81d4fae7dec11d0a76500a0c91e6bf6"}}}}}},
        {"01arz3ndektsv4rrffq69g5fav",
         {ToolBlock::status("ULID · time-ordered", Tone::Neutral),
          ToolBlock{ToolBlock::Table{
              {{"Created", created(ulid, kNow)}, {"As UUID", "01563e3a-b5d3-d676-4c61-efb99302bd5b"}}}}}},
        {"{00000000-0000-0000-0000-000000000000}",
         {ToolBlock::status("The nil UUID", Tone::Neutral),
          ToolBlock{ToolBlock::Table{
              {{"Canonical", "00000000-0000-0000-0000-000000000000"}, {"Hex", std::string(32, '0')}}}}}},
        {"9b2c1f3e-4a5d-4e6f-8a7b-1c2d3e4f5a6b",
         {ToolBlock::status("UUID version 4 · random", Tone::Neutral),
          ToolBlock{ToolBlock::Table{{{"Variant", "RFC 9562"},
                                      {"Canonical", "9b2c1f3e-4a5d-4e6f-8a7b-1c2d3e4f5a6b"},
                                      {"Hex", "9b2c1f3e4a5d4e6f8a7b1c2d3e4f5a6b"}}}}}},
        {"f81d4fae7-dec-11d0-a765-00a0c91e6bf6",
         {ToolBlock::status("Not a UUID or ULID: expected 32 hex digits or 26 ULID characters", Tone::Critical)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UUIDTool::inspectionBlocks(c.text, kNow, "en_US", "Europe/Berlin"), c.expected) << c.text;
    EXPECT_NE(created(rfc, kNow).find("Feb 3, 1997"), std::string::npos) << created(rfc, kNow);
    EXPECT_NE(created(rfc, kNow).find("6:43:12"), std::string::npos) << "in Berlin's winter time";
}

TEST(UUIDToolDeclaration, FieldsAndAction) {
    const ToolDescriptor d = UUIDTool::declaration();
    EXPECT_EQ(d.id, "tool.uuid");
    EXPECT_EQ(d.title, "UUID");
    EXPECT_EQ(d.icon, "dice");
    EXPECT_EQ(d.summary, "Generate UUIDs and ULIDs, or read one");
    EXPECT_EQ(d.clipboardKinds, std::vector<ClipboardKind>{ClipboardKind::Uuid});
    EXPECT_TRUE(d.live);
    ASSERT_EQ(d.fields.size(), 4u);
    EXPECT_EQ(d.fields[0].id, "kind");
    const auto* choice = d.fields[0].kind.as<ToolFieldKind::Choice>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->options, (std::vector<ToolOption>{{"v4", "UUID v4"}, {"v7", "UUID v7"}, {"ulid", "ULID"}}));
    EXPECT_EQ(d.fields[0].defaultValue, ToolValue::choice("v4"));
    EXPECT_EQ(d.fields[1].id, "count");
    EXPECT_EQ(d.fields[1].label, "How many");
    EXPECT_EQ(d.fields[1].kind, (ToolFieldKind{ToolFieldKind::Number{1, 20, 1, std::nullopt}}));
    EXPECT_EQ(d.fields[1].defaultValue, ToolValue::number(1));
    EXPECT_EQ(d.fields[2].id, "uppercase");
    EXPECT_EQ(d.fields[2].label, "Uppercase");
    EXPECT_TRUE(d.fields[2].kind.is<ToolFieldKind::Toggle>());
    EXPECT_EQ(d.fields[3].id, "inspect");
    EXPECT_EQ(d.fields[3].placeholder, "Paste a UUID or ULID to read it");
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].id, "generate");
    EXPECT_EQ(d.actions[0].title, "Generate");
    EXPECT_EQ(d.actions[0].icon, "arrow.clockwise");
}

}  // namespace uuid_tool_test
}  // namespace nimbril
