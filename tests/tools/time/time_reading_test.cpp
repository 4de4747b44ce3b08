#include "app/tools/time/time_reading.h"

#include "tests/support/comma_locale.h"

#include <gtest/gtest.h>
#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {
namespace time_reading_test {

// A readable test name: the case's number and the letters and digits of its text.
std::string caseName(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    return name;
}

using TimeReading::Form;
using TimeReading::Reading;

constexpr double kSample = 1790412067;  // 2026-09-26T08:41:07Z, a Saturday
constexpr double kNow = 1790000000;

struct UnixCase {
    const char* text;
    std::optional<std::string> iso;  // none: not a Unix number
    Form form = Form::unixSeconds;
};

class UnixNumbers : public ::testing::TestWithParam<UnixCase> {};

TEST_P(UnixNumbers, ReadByTheirDigitsBeforeThePoint) {
    const UnixCase& c = GetParam();
    const std::optional<Reading> reading = TimeReading::unix(c.text);
    if (!c.iso) {
        EXPECT_EQ(reading, std::nullopt) << c.text;
        return;
    }
    ASSERT_TRUE(reading) << c.text;
    EXPECT_EQ(TimeReading::iso8601Text(reading->date), *c.iso) << c.text;
    EXPECT_EQ(reading->form, c.form) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnixNumbers,
    ::testing::Values(UnixCase{"1790412067", "2026-09-26T08:41:07Z"},
                      UnixCase{"1790412067000", "2026-09-26T08:41:07Z", Form::unixMilliseconds},
                      UnixCase{"1790412067000000", "2026-09-26T08:41:07Z", Form::unixMicroseconds},
                      UnixCase{"1790412067000000000", "2026-09-26T08:41:07Z", Form::unixNanoseconds},
                      UnixCase{"1790412067123", "2026-09-26T08:41:07.123Z", Form::unixMilliseconds},
                      UnixCase{"1_790_412_067", "2026-09-26T08:41:07Z"},
                      UnixCase{"1,790,412,067", "2026-09-26T08:41:07Z"}, UnixCase{"-86400", "1969-12-31T00:00:00Z"},
                      UnixCase{"1790412067.5", "2026-09-26T08:41:07.500Z"},
                      UnixCase{"1790412067.", "2026-09-26T08:41:07Z"}, UnixCase{"0", "1970-01-01T00:00:00Z"},
                      UnixCase{"99999999999", "5138-11-16T09:46:39Z"},
                      UnixCase{"253402300800", "1978-01-11T21:31:40.800Z", Form::unixMilliseconds},
                      UnixCase{"99999999999999", "5138-11-16T09:46:39.999Z", Form::unixMilliseconds},
                      UnixCase{"253402300799999000000", "9999-12-31T23:59:59.999Z", Form::unixNanoseconds},
                      UnixCase{"253402300800000000000", std::nullopt}, UnixCase{"-253402300800000000000", std::nullopt},
                      UnixCase{".5", std::nullopt}, UnixCase{"1.2.3", std::nullopt}, UnixCase{"+5", std::nullopt},
                      UnixCase{"0x10", std::nullopt}, UnixCase{"1e9", std::nullopt}, UnixCase{"-", std::nullopt},
                      UnixCase{"--5", std::nullopt}, UnixCase{"", std::nullopt}, UnixCase{"_,", std::nullopt},
                      UnixCase{"12 34", std::nullopt}, UnixCase{"1790412067.5x", std::nullopt},
                      UnixCase{"999999999999999999999999", std::nullopt},
                      UnixCase{"-99999999999", "-1199-02-15T14:13:21Z"}),
    [](const auto& info) { return caseName(info.index, info.param.text); });

struct IsoCase {
    const char* text;
    const char* zone;
    std::optional<std::string> iso;
};

class Iso8601Texts : public ::testing::TestWithParam<IsoCase> {};

TEST_P(Iso8601Texts, ReadStrictlyWithTheirZoneOrTheGivenOne) {
    const IsoCase& c = GetParam();
    const std::optional<double> date = TimeReading::iso8601(c.text, c.zone);
    if (!c.iso) {
        EXPECT_EQ(date, std::nullopt) << c.text << " = " << (date ? TimeReading::iso8601Text(*date) : "");
        return;
    }
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(TimeReading::iso8601Text(*date), *c.iso) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Iso8601Texts,
    ::testing::Values(IsoCase{"2026-09-26T08:41:07Z", "Europe/Berlin", "2026-09-26T08:41:07Z"},
                      IsoCase{"2026-09-26T08:41:07.250+02:00", "UTC", "2026-09-26T06:41:07.250Z"},
                      IsoCase{"2026-09-26T08:41:07-05:30", "UTC", "2026-09-26T14:11:07Z"},
                      IsoCase{"2026-09-26t08:41:07z", "UTC", "2026-09-26T08:41:07Z"},
                      IsoCase{"2026-09-26 08:41:07Z", "UTC", "2026-09-26T08:41:07Z"},
                      IsoCase{"2024-02-29T00:00:00Z", "UTC", "2024-02-29T00:00:00Z"},
                      IsoCase{"2026-09-26 08:41", "Europe/Berlin", "2026-09-26T06:41:00Z"},
                      IsoCase{"2026-09-26 08:41", "UTC", "2026-09-26T08:41:00Z"},
                      IsoCase{"2026-09-26T08:41:07.250", "America/New_York", "2026-09-26T12:41:07.250Z"},
                      IsoCase{"2026-09-26T08:41:07", "UTC", "2026-09-26T08:41:07Z"},
                      IsoCase{"2026-09-26", "Asia/Tokyo", "2026-09-25T15:00:00Z"},
                      // Read by the Gregorian rules however far back, as written, days of 1582 included.
                      IsoCase{"1500-03-01", "UTC", "1500-03-01T00:00:00Z"},
                      IsoCase{"1582-10-10 12:00", "UTC", "1582-10-10T12:00:00Z"},
                      IsoCase{"1000-01-01T00:00", "UTC", "1000-01-01T00:00:00Z"},
                      IsoCase{"2026-9-2", "UTC", std::nullopt}, IsoCase{"2026-02-29T00:00:00Z", "UTC", std::nullopt},
                      IsoCase{"2026-13-01", "UTC", std::nullopt}, IsoCase{"2026-09-26T24:00:00Z", "UTC", std::nullopt},
                      IsoCase{"2026-09-26T08:41:07+2:00", "UTC", std::nullopt},
                      IsoCase{"2026-09-26T08:41:07.Z", "UTC", std::nullopt},
                      IsoCase{"2026-09-26T08:41:07Zjunk", "UTC", std::nullopt},
                      IsoCase{"2026-09-26X08:41", "UTC", std::nullopt},
                      IsoCase{"Sat, 26 Sep 2026 08:41:07 GMT", "UTC", std::nullopt}, IsoCase{"", "UTC", std::nullopt}),
    [](const auto& info) { return caseName(info.index, info.param.text); });

struct HttpCase {
    const char* text;
    std::optional<std::string> iso;
};

class HttpDates : public ::testing::TestWithParam<HttpCase> {};

TEST_P(HttpDates, ReadInTheirOwnZone) {
    const HttpCase& c = GetParam();
    const std::optional<double> date = TimeReading::httpDate(c.text);
    if (!c.iso) {
        EXPECT_EQ(date, std::nullopt) << c.text;
        return;
    }
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(TimeReading::iso8601Text(*date), *c.iso) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, HttpDates,
                         ::testing::Values(HttpCase{"Sat, 26 Sep 2026 08:41:07 GMT", "2026-09-26T08:41:07Z"},
                                           HttpCase{"Sat, 26 Sep 2026 08:41:07 +0200", "2026-09-26T06:41:07Z"},
                                           HttpCase{"26 Sep 2026 08:41:07 -0100", "2026-09-26T09:41:07Z"},
                                           HttpCase{"Saturday, 26-Sep-26 08:41:07 GMT", "2026-09-26T08:41:07Z"},
                                           HttpCase{"Sat, 26 Sep 2026 08:41 GMT", std::nullopt},
                                           HttpCase{"Sat, 26 Sep 2026 08:41:07 GMT trailing", std::nullopt},
                                           HttpCase{"tomorrow", std::nullopt}),
                         [](const auto& info) { return caseName(info.index, info.param.text); });

struct ParseCase {
    const char* text;
    const char* zone;
    std::optional<std::string> iso;
    Form form = Form::now;
};

class ParsingAnyForm : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParsingAnyForm, TriesTheFormsInTheirOrder) {
    const ParseCase& c = GetParam();
    const std::optional<Reading> reading = TimeReading::parse(c.text, kNow, c.zone);
    if (!c.iso) {
        EXPECT_EQ(reading, std::nullopt) << c.text;
        return;
    }
    ASSERT_TRUE(reading) << c.text;
    EXPECT_EQ(TimeReading::iso8601Text(reading->date), *c.iso) << c.text;
    EXPECT_EQ(reading->form, c.form) << c.text;
}

// kNow is 2026-09-21T14:13:20Z, a Monday.
INSTANTIATE_TEST_SUITE_P(
    Table, ParsingAnyForm,
    ::testing::Values(ParseCase{"", "UTC", "2026-09-21T14:13:20Z"}, ParseCase{" \n\t", "UTC", "2026-09-21T14:13:20Z"},
                      ParseCase{"now", "UTC", "2026-09-21T14:13:20Z"},
                      ParseCase{" NOW ", "UTC", "2026-09-21T14:13:20Z"},
                      ParseCase{"Now", "UTC", "2026-09-21T14:13:20Z"},
                      ParseCase{" 1790412067 ", "UTC", "2026-09-26T08:41:07Z", Form::unixSeconds},
                      ParseCase{"2026-09-26 08:41", "Europe/Berlin", "2026-09-26T06:41:00Z", Form::iso8601},
                      ParseCase{"2026-09-26T08:41:07Z", "UTC", "2026-09-26T08:41:07Z", Form::iso8601},
                      ParseCase{"Sat, 26 Sep 2026 08:41:07 GMT", "UTC", "2026-09-26T08:41:07Z", Form::httpDate},
                      ParseCase{"tomorrow 9am", "UTC", "2026-09-22T09:00:00Z", Form::natural},
                      ParseCase{"tomorrow 9am", "Europe/Berlin", "2026-09-22T07:00:00Z", Form::natural},
                      ParseCase{"in 3 days", "UTC", "2026-09-24T14:13:20Z", Form::natural},
                      ParseCase{"2026-9-2", "UTC", std::nullopt}, ParseCase{"banana", "UTC", std::nullopt},
                      ParseCase{"nowhere", "UTC", std::nullopt}),
    [](const auto& info) { return caseName(info.index, info.param.text); });

TEST(UnixNumbersUnderACommaLocale, StillReadThePointAsTheDecimalPoint) {
    const testing::CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    const auto reading = TimeReading::unix("1790412067.5");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->date, 1790412067.5);
    const auto grouped = TimeReading::parse("1,790,412,067", 0, "UTC");
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->date, 1790412067);
}

class Presenting : public ::testing::Test {
protected:
    // The locale's own texts for a moment, by the same formatter the rows use.
    static std::string styled(double date, icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle,
                              const char* zone) {
        std::unique_ptr<icu::DateFormat> format(
            icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, icu::Locale("en_US")));
        format->adoptTimeZone(icu::TimeZone::createTimeZone(zone));
        icu::UnicodeString out;
        format->format(date * 1000, out);
        std::string text;
        out.toUTF8String(text);
        return text;
    }
};

TEST_F(Presenting, RowsShowUTCIsoSecondsAndMilliseconds) {
    const TimeReading::Formats formats{"Asia/Tokyo", "en_US"};
    const std::string utc = styled(kSample, icu::DateFormat::kMedium, icu::DateFormat::kMedium, "UTC");
    ASSERT_NE(utc.find("Sep 26, 2026"), std::string::npos) << utc;
    ASSERT_NE(utc.find("8:41:07"), std::string::npos) << utc;
    EXPECT_EQ(formats.rows(kSample), (std::vector<ToolPair>{{"UTC", utc + " UTC"},
                                                            {"ISO 8601", "2026-09-26T08:41:07Z"},
                                                            {"Unix seconds", "1790412067"},
                                                            {"Milliseconds", "1790412067000"}}));
    const auto fractional = formats.rows(kSample + 0.123);
    ASSERT_EQ(fractional.size(), 4u);
    EXPECT_EQ(fractional[1].value, "2026-09-26T08:41:07.123Z");
    EXPECT_EQ(fractional[2].value, "1790412067");
    EXPECT_EQ(fractional[3].value, "1790412067123");
    // Before 1970 whole seconds round down and the fraction still counts forward.
    const auto before = formats.rows(-0.5);
    EXPECT_EQ(before[1].value, "1969-12-31T23:59:59.500Z");
    EXPECT_EQ(before[2].value, "-1");
    EXPECT_EQ(before[3].value, "-500");
}

// Before October 1582 the rows keep to the Gregorian calendar the ISO row counts by, never the
// Julian one, and so does the local line.
TEST_F(Presenting, EarlyMomentsKeepTheGregorianCalendarOfTheIsoRow) {
    struct Case {
        double date;
        const char* iso;
        const char* utc;
        const char* local;
    };
    const Case cases[] = {
        {-30610224000, "1000-01-01T00:00:00Z", "Jan 1, 1000, 12:00:00", "Wednesday, January 1, 1000"},
        {-12220243200, "1582-10-04T00:00:00Z", "Oct 4, 1582, 12:00:00", "Monday, October 4, 1582"},
        {-12219724800, "1582-10-10T00:00:00Z", "Oct 10, 1582, 12:00:00", "Sunday, October 10, 1582"},
        {-62135596800, "0001-01-01T00:00:00Z", "Jan 1, 1, 12:00:00", "Monday, January 1, 1"},
    };
    const TimeReading::Formats formats{"UTC", "en_US"};
    for (const Case& c : cases) {
        const std::vector<ToolPair> rows = formats.rows(c.date);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1].value, c.iso);
        EXPECT_TRUE(rows[0].value.starts_with(c.utc) && rows[0].value.ends_with(" UTC")) << rows[0].value;
        EXPECT_TRUE(formats.local(c.date).starts_with(c.local)) << formats.local(c.date);
    }
}

TEST_F(Presenting, TheLocalLineHasTheCompleteDateTheTimeAndTheZone) {
    struct Case {
        const char* zone;
        const char* abbreviation;
        const char* hour;
    };
    for (const Case& c : {Case{"UTC", "UTC", "8:41:07"}, Case{"America/New_York", "EDT", "4:41:07"},
                          Case{"Europe/Berlin", "GMT+2", "10:41:07"}}) {
        const std::string styledLocal = styled(kSample, icu::DateFormat::kFull, icu::DateFormat::kMedium, c.zone);
        ASSERT_NE(styledLocal.find("Saturday, September 26, 2026"), std::string::npos) << styledLocal;
        ASSERT_NE(styledLocal.find(c.hour), std::string::npos) << styledLocal;
        EXPECT_EQ((TimeReading::Formats{c.zone, "en_US"}.local(kSample)), styledLocal + " " + c.abbreviation);
    }
}

}  // namespace time_reading_test
}  // namespace nimbril
