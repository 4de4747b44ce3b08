#include "app/tools/time/time_reading.h"
#include "app/tools/uuid/identifiers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nimbril {
namespace identifiers_test {

// The moment an RFC 3339 text names, read with the time readers.
double at(const char* text) { return TimeReading::iso8601(text, "UTC").value_or(-1); }

struct ReadCase {
    const char* name;
    const char* text;
    bool reads = true;
    const char* title = "";
    std::optional<int> version = std::nullopt;
    std::optional<std::string> variant = std::nullopt;
    std::optional<double> date = std::nullopt;
    const char* canonical = "";
    bool isULID = false;
};

class IdentifierReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IdentifierReading, TellsWhatTheIdentifierHolds) {
    const ReadCase& c = GetParam();
    const std::optional<Identifiers::Reading> reading = Identifiers::read(c.text);
    if (!c.reads) {
        EXPECT_EQ(reading, std::nullopt) << c.text;
        return;
    }
    ASSERT_TRUE(reading) << c.text;
    EXPECT_EQ(reading->title(), c.title);
    EXPECT_EQ(reading->isULID, c.isULID);
    EXPECT_EQ(reading->version, c.version);
    EXPECT_EQ(reading->variant, c.variant);
    ASSERT_EQ(reading->date.has_value(), c.date.has_value());
    if (c.date) {
        EXPECT_DOUBLE_EQ(*reading->date, *c.date);
    }
    EXPECT_EQ(reading->canonical, c.canonical);
    std::string hex = c.canonical;
    std::erase(hex, '-');
    EXPECT_EQ(reading->hex, hex);
}

const char* const kRFCv1 = "f81d4fae-7dec-11d0-a765-00a0c91e6bf6";
const char* const kULIDAsUUID = "01563e3a-b5d3-d676-4c61-efb99302bd5b";
const char* const kNil = "00000000-0000-0000-0000-000000000000";

INSTANTIATE_TEST_SUITE_P(
    Table, IdentifierReading,
    ::testing::Values(
        ReadCase{"rfc_version_1", "urn:uuid:F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6", true,
                 "UUID version 1 · time and node", 1, "RFC 9562", at("1997-02-03T17:43:12.216875Z"), kRFCv1},
        ReadCase{"without_dashes", " f81d4fae7dec11d0a76500a0c91e6bf6\n", true, "UUID version 1 · time and node", 1,
                 "RFC 9562", at("1997-02-03T17:43:12.216875Z"), kRFCv1},
        ReadCase{"quoted", "'f81d4fae-7dec-11d0-a765-00a0c91e6bf6'", true, "UUID version 1 · time and node", 1,
                 "RFC 9562", at("1997-02-03T17:43:12.216875Z"), kRFCv1},
        ReadCase{"rfc_9562_version_1", "C232AB00-9414-11EC-B3C8-9F6BDECED846", true, "UUID version 1 · time and node",
                 1, "RFC 9562", at("2022-02-22T19:22:22Z"), "c232ab00-9414-11ec-b3c8-9f6bdeced846"},
        ReadCase{"rfc_9562_version_6", "1EC9414C-232A-6B00-B3C8-9F6BDECED846", true, "UUID version 6 · reordered time",
                 6, "RFC 9562", at("2022-02-22T19:22:22Z"), "1ec9414c-232a-6b00-b3c8-9f6bdeced846"},
        ReadCase{"version_7", "\"0190a3b4-5c6d-7e8f-9a0b-1c2d3e4f5a6b\"", true, "UUID version 7 · Unix time and random",
                 7, "RFC 9562", 1720733424.749, "0190a3b4-5c6d-7e8f-9a0b-1c2d3e4f5a6b"},
        ReadCase{"version_4", "9B2C1F3E-4A5D-4E6F-8A7B-1C2D3E4F5A6B", true, "UUID version 4 · random", 4, "RFC 9562",
                 std::nullopt, "9b2c1f3e-4a5d-4e6f-8a7b-1c2d3e4f5a6b"},
        ReadCase{"ncs", "00000000-0000-3000-0000-000000000001", true, "UUID version 3 · MD5 of a name", 3,
                 "NCS (legacy)", std::nullopt, "00000000-0000-3000-0000-000000000001"},
        ReadCase{"microsoft", "00000000-0000-5000-c000-000000000001", true, "UUID version 5 · SHA-1 of a name", 5,
                 "Microsoft (legacy)", std::nullopt, "00000000-0000-5000-c000-000000000001"},
        ReadCase{"reserved", "00000000-0000-f000-e000-000000000001", true, "UUID version 15 · unknown", 15, "Reserved",
                 std::nullopt, "00000000-0000-f000-e000-000000000001"},
        ReadCase{"before_the_gregorian_calendar", "00000000-0000-1000-8000-000000000001", true,
                 "UUID version 1 · time and node", 1, "RFC 9562", std::nullopt, "00000000-0000-1000-8000-000000000001"},
        ReadCase{"nil", "{00000000-0000-0000-0000-000000000000}", true, "The nil UUID", std::nullopt, std::nullopt,
                 std::nullopt, kNil},
        ReadCase{"max", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", true, "The max UUID", std::nullopt, std::nullopt,
                 std::nullopt, "ffffffff-ffff-ffff-ffff-ffffffffffff"},
        ReadCase{"ulid", "01ARZ3NDEKTSV4RRFFQ69G5FAV", true, "ULID · time-ordered", std::nullopt, std::nullopt,
                 at("2016-07-30T23:54:10.259Z"), kULIDAsUUID, true},
        ReadCase{"ulid_lower_case", "01arz3ndektsv4rrffq69g5fav", true, "ULID · time-ordered", std::nullopt,
                 std::nullopt, at("2016-07-30T23:54:10.259Z"), kULIDAsUUID, true},
        ReadCase{"ulid_with_o_for_0", "O1ARZ3NDEKTSV4RRFFQ69G5FAV", true, "ULID · time-ordered", std::nullopt,
                 std::nullopt, at("2016-07-30T23:54:10.259Z"), kULIDAsUUID, true},
        ReadCase{"ulid_with_i_and_l_for_1", "0IARZ3NDEKTSV4RRFFQ69G5FAV", true, "ULID · time-ordered", std::nullopt,
                 std::nullopt, at("2016-07-30T23:54:10.259Z"), kULIDAsUUID, true},
        ReadCase{"ulid_starting_with_8", "81ARZ3NDEKTSV4RRFFQ69G5FAV", false},
        ReadCase{"ulid_with_u", "01ARZ3NDEKTSV4RRFFQ69G5FAU", false},
        ReadCase{"ulid_with_a_hyphen", "01ARZ3NDEK-SV4RRFFQ69G5FAV", false},
        ReadCase{"misplaced_dash", "f81d4fae7-dec-11d0-a765-00a0c91e6bf6", false},
        ReadCase{"extra_dash", "f81d4fae-7dec-11d0-a765-00a0c91e-bf6", false},
        ReadCase{"not_hex", "g81d4fae-7dec-11d0-a765-00a0c91e6bf6", false},
        ReadCase{"too_short", "f81d4fae-7dec-11d0-a765-00a0c91e6bf", false}, ReadCase{"blank", "  ", false},
        ReadCase{"urn_alone", "urn:uuid:", false}),
    [](const auto& info) { return std::string(info.param.name); });

Identifiers::Bytes filled(std::uint8_t value) {
    Identifiers::Bytes bytes{};
    bytes.fill(value);
    return bytes;
}

TEST(Identifiers, MakersSetVersionVariantAndTime) {
    EXPECT_EQ(Identifiers::uuidV4(filled(0xFF)), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_EQ(Identifiers::uuidV4(filled(0x00)), "00000000-0000-4000-8000-000000000000");
    const double now = 1790412067.1239;  // 1790412067123 ms = 0x01a0dce01133
    EXPECT_EQ(Identifiers::uuidV7(now, filled(0xFF)), "01a0dce0-1133-7fff-bfff-ffffffffffff");
    EXPECT_EQ(Identifiers::uuidV7(-5, filled(0x00)), "00000000-0000-7000-8000-000000000000") << "before 1970: 0";
    const std::string ulid = Identifiers::ulid(now, filled(0x00));
    EXPECT_EQ(ulid.size(), 26u);
    const auto reading = Identifiers::read(ulid);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->isULID);
    EXPECT_DOUBLE_EQ(*reading->date, 1790412067.123);
    EXPECT_EQ(reading->canonical, "01a0dce0-1133-0000-0000-000000000000");
    EXPECT_EQ(Identifiers::ulid(-5, filled(0xFF)).substr(0, 10), "0000000000");
}

TEST(Identifiers, CrockfordBase32BothWays) {
    const auto bytes = Identifiers::decodeCrockford("01ARZ3NDEKTSV4RRFFQ69G5FAV");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Identifiers::canonical(*bytes), kULIDAsUUID);
    EXPECT_EQ(Identifiers::crockford(*bytes), "01ARZ3NDEKTSV4RRFFQ69G5FAV");
    EXPECT_EQ(Identifiers::crockford(filled(0xFF)), "7ZZZZZZZZZZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(Identifiers::crockford(filled(0x00)), std::string(26, '0'));
    EXPECT_EQ(Identifiers::decodeCrockford("7ZZZZZZZZZZZZZZZZZZZZZZZZZ"), filled(0xFF));
    EXPECT_EQ(Identifiers::decodeCrockford("8ZZZZZZZZZZZZZZZZZZZZZZZZZ"), std::nullopt) << "beyond 128 bits";
    EXPECT_EQ(Identifiers::decodeCrockford("01ARZ3NDEKTSV4RRFFQ69G5FA"), std::nullopt);
    EXPECT_EQ(Identifiers::decodeCrockford("01ARZ3NDEKTSV4RRFFQ69G5FAVV"), std::nullopt);
    Identifiers::Bytes counting{};
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(i * 17 + 3);
    EXPECT_EQ(Identifiers::decodeCrockford(Identifiers::crockford(counting)), counting);
}

TEST(Identifiers, KindsAndVersionNames) {
    EXPECT_EQ(Identifiers::kindNamed("v7"), Identifiers::Kind::v7);
    EXPECT_EQ(Identifiers::kindNamed("ulid"), Identifiers::Kind::ulid);
    EXPECT_EQ(Identifiers::kindNamed("V4"), std::nullopt);
    const std::pair<int, const char*> names[] = {
        {1, "time and node"},   {2, "DCE security"},   {3, "MD5 of a name"},        {4, "random"},
        {5, "SHA-1 of a name"}, {6, "reordered time"}, {7, "Unix time and random"}, {8, "custom"},
        {0, "unknown"},         {9, "unknown"}};
    for (const auto& [version, name] : names) EXPECT_EQ(Identifiers::versionName(version), name) << version;
}

}  // namespace identifiers_test
}  // namespace nimbril
