#include "app/model/calendar.h"
#include "app/model/layout_content.h"
#include "app/model/month_content.h"
#include "app/model/note_content.h"
#include "tests/model/model_test_support.h"

namespace nimbril {
namespace note_month_content_test {

using testing::failure;
using testing::read;
using testing::written;

TEST(NoteContent, TextIsCutToTwoThousandCharacters) {
    auto note = read(nlohmann::json({{"text", std::string(2500, 'x')}, {"placeholder", "Write\nhere"}}).dump(),
                     readNoteContent);
    ASSERT_TRUE(note.ok());
    EXPECT_EQ(note->text.size(), 2000u);
    EXPECT_EQ(note->placeholder, "Write here");

    std::string emoji;
    for (int i = 0; i < 2000; ++i) emoji += "\U0001F44D\U0001F3FD";
    auto whole = read(nlohmann::json({{"text", emoji + "\n"}}).dump(), readNoteContent);
    EXPECT_EQ(whole->text, emoji);

    EXPECT_EQ(failure(R"({"text":null})", readNoteContent), R"("text" is null)");
    EXPECT_EQ(failure(R"({"text":3})", readNoteContent), R"("text" should be text)");
    EXPECT_EQ(failure(R"({"text":"a","editable":"yes"})", readNoteContent), R"("editable" should be true or false)");
    auto kept = read(R"({"text":"a\nb","editable":null})", readNoteContent);
    EXPECT_EQ(kept->text, "a\nb");
    EXPECT_EQ(written(*kept, writeNoteContent), R"({"text":"a\nb"})");
}

TEST(NoteContent, LinesAndFirstLine) {
    NoteContent note{"\n  first  \r\n\n   \n\u2028second\t", {}, {}};
    EXPECT_EQ(note.lines(), (std::vector<std::string>{"first", "second"}));
    struct Case {
        const char* text;
        std::optional<std::string> first;
    } cases[] = {
        {"\n\n## Heading words\nbody", "Heading words"},
        {"###\nbody", "###"},
        {"#tag line", "tag line"},
        {"", std::nullopt},
        {" \n\t", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ((NoteContent{c.text, {}, {}}.firstLine()), c.first) << c.text;
}

TEST(NoteContent, CopiedAndPuttingOnTop) {
    struct Case {
        const char* line;
        const char* copied;
    } cases[] = {
        {"   - buy milk", "buy milk"},
        {"- * both", "both"},
        {"\u2022 bullet", "bullet"},
        {"#tag", "#tag"},
        {"## Heading ", "Heading"},
        {"# ", "#"},
        {"#", "#"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(NoteContent::copied(c.line), c.copied) << c.line;

    EXPECT_EQ(NoteContent::puttingOnTop(" \n ", "old"), "old");
    EXPECT_EQ(NoteContent::puttingOnTop("  new  ", ""), "new");
    EXPECT_EQ(NoteContent::puttingOnTop("\nnew\n", "old\ntext"), "new\nold\ntext");
}

Calendar utc() { return Calendar("UTC", "en_US"); }

std::string firstAndLast(const std::vector<std::vector<MonthDay>>& weeks) {
    return weeks.front().front().key + ".." + weeks.back().back().key;
}

TEST(MonthContent, DefaultsAndClamping) {
    auto month = read(R"({"month":"2026-02-01","today":"2026-02-14"})", readMonthContent);
    ASSERT_TRUE(month.ok());
    EXPECT_EQ(month->selected, "2026-02-14");
    EXPECT_TRUE(month->counts.empty() && month->events.empty());
    EXPECT_EQ(month->firstWeekday, testing::kSettings.firstWeekday);
    EXPECT_FALSE(month->datesOnly);
    EXPECT_EQ(
        written(*month, writeMonthContent),
        R"({"counts":{},"datesOnly":false,"events":[],"firstWeekday":2,"month":"2026-02-01","selected":"2026-02-14","today":"2026-02-14"})");

    EXPECT_EQ(read(R"({"month":"m","today":"t","firstWeekday":0})", readMonthContent)->firstWeekday, 1);
    EXPECT_EQ(read(R"({"month":"m","today":"t","firstWeekday":9})", readMonthContent)->firstWeekday, 7);

    auto notice = read(R"({"month":"m","today":"t","notice":{"text":"Allow calendar access","actions":[
        {"id":"a","label":"A"},{"id":"b","label":"B"},{"id":"c","label":"C"}]},
        "events":[{"id":"e","title":"Lunch\nwith Ana","start":1,"end":2}]})",
                       readMonthContent);
    ASSERT_TRUE(notice.ok()) << notice.error().readable();
    EXPECT_EQ(notice->notice->actions.size(), 2u);
    EXPECT_EQ(notice->events[0].title, "Lunch with Ana");
    EXPECT_FALSE(notice->events[0].isAllDay);
    EXPECT_EQ(*read(written(*notice, writeMonthContent), readMonthContent), *notice);

    struct Case {
        const char* json;
        const char* sentence;
    } cases[] = {
        {R"({"today":"t"})", R"(missing "month")"},
        {R"({"month":"m"})", R"(missing "today")"},
        {R"({"month":"m","today":"t","counts":{"2026-02-01":1.5}})",
         R"("counts.2026-02-01": Number 1.5 is not a 64-bit integer)"},
        {R"({"month":"m","today":"t","counts":[]})", R"("counts" should be an object)"},
        {R"({"month":"m","today":"t","events":[{"id":"e","title":"x","start":1}]})", R"(missing "events[0].end")"},
        {R"({"month":"m","today":"t","events":[{"id":"e","title":"x","start":"noon","end":1}]})",
         R"("events[0].start": Invalid date noon)"},
        {R"({"month":"m","today":"t","notice":{}})", R"(missing "notice.text")"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure(c.json, readMonthContent), c.sentence);
}

TEST(MonthContent, Grids) {
    struct Case {
        const char* month;
        int firstWeekday;
        std::size_t rows;
        const char* span;
    } cases[] = {
        {"2026-02-01", 1, 4, "2026-02-01..2026-02-28"},
        {"2026-02-01", 2, 5, "2026-01-26..2026-03-01"},
        {"2025-03-01", 1, 6, "2025-02-23..2025-04-05"},
    };
    for (const Case& c : cases) {
        MonthContent month;
        month.month = c.month;
        month.firstWeekday = c.firstWeekday;
        const auto weeks = month.weeks(utc());
        ASSERT_EQ(weeks.size(), c.rows) << c.month;
        for (const auto& row : weeks) EXPECT_EQ(row.size(), 7u);
        EXPECT_EQ(firstAndLast(weeks), c.span);
    }
    MonthContent feb;
    feb.month = "2026-02-01";
    feb.firstWeekday = 2;
    const auto weeks = feb.weeks(utc());
    EXPECT_EQ(weeks[0][5], (MonthDay{"2026-01-31", 31, false}));
    EXPECT_EQ(weeks[0][6], (MonthDay{"2026-02-01", 1, true}));
    EXPECT_EQ(weeks[4][6], (MonthDay{"2026-03-01", 1, false}));
}

TEST(MonthContent, DaylightSavingChangesNeitherSkipNorRepeatDays) {
    for (const char* zone : {"Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe"}) {
        const Calendar calendar(zone, "de_DE");
        for (const char* key : {"2025-03-01", "2025-10-01", "2018-11-01", "2025-04-01"}) {
            MonthContent month;
            month.month = key;
            month.firstWeekday = 2;
            std::vector<std::string> keys;
            for (const auto& row : month.weeks(calendar))
                for (const auto& day : row) keys.push_back(day.key);
            ASSERT_FALSE(keys.empty()) << zone << " " << key;
            for (std::size_t i = 1; i < keys.size(); ++i) {
                const auto previous = MonthContent::date(keys[i - 1], calendar);
                const auto next = calendar.addingDays(*previous, 1);
                EXPECT_EQ(MonthContent::dayKey(*next, calendar), keys[i]) << zone << " " << key;
            }
        }
    }
}

TEST(CalendarDays, ADayStartsAtItsFirstMidnight) {
    // 2026-11-01 and 2026-10-25 at 00:00 UTC, and an hour apart where midnight comes twice or is skipped.
    constexpr double kNovemberFirst = 1793491200;
    constexpr double kOctober25 = 1792886400;
    constexpr double kMarch8 = 1772928000;
    struct Case {
        const char* zone;
        int month;
        int day;
        double start;
    };
    const Case cases[] = {
        {"America/Havana", 11, 1, kNovemberFirst + 4 * 3600},  // 00:00 CDT, not 00:00 CST an hour later
        {"Atlantic/Azores", 10, 25, kOctober25},               // 00:00 summer time, not 00:00 winter time
        {"America/Havana", 3, 8, kMarch8 + 5 * 3600},          // midnight skipped: the day begins at 01:00 CDT
        {"Europe/Berlin", 10, 25, kOctober25 - 2 * 3600},      // going back at 03:00 leaves midnight alone
    };
    for (const Case& c : cases) {
        const Calendar calendar(c.zone, "en_US");
        ASSERT_EQ(calendar.timeZoneId(), c.zone);
        EXPECT_EQ(calendar.startOfDay(2026, c.month, c.day), c.start) << c.zone << " " << c.month << "-" << c.day;
        EXPECT_EQ(calendar.startOfDay(c.start + 1800), c.start) << c.zone;
        // The hour after the first midnight still belongs to the same day.
        EXPECT_EQ(calendar.startOfDay(c.start + 3600 + 1800), c.start) << c.zone;
    }
}

TEST(MonthContent, DayKeysAndDates) {
    const Calendar calendar = utc();
    EXPECT_EQ(MonthContent::date("2026-02-01", calendar), 1769904000.0);
    EXPECT_EQ(MonthContent::date("2025-13-01", calendar), MonthContent::date("2026-01-01", calendar));
    EXPECT_EQ(MonthContent::date("2026-x-02-01", calendar), MonthContent::date("2026-02-01", calendar));
    for (const char* bad : {"2026-02", "aa-bb-cc", "", "2026-02-01-05", "99999999999999999999-01-01"})
        EXPECT_FALSE(MonthContent::date(bad, calendar)) << bad;
    EXPECT_EQ(MonthContent::dayKey(*calendar.startOfDay(987, 3, 1), calendar), "0987-03-01");
    EXPECT_EQ(MonthContent::dayKey(1769904000.0 + 86399, calendar), "2026-02-01");

    MonthContent broken;
    broken.month = "2026-02";
    EXPECT_TRUE(broken.weeks(calendar).empty());
    EXPECT_FALSE(broken.following(calendar));
}

TEST(MonthContent, FollowingAndWeekdaySymbols) {
    MonthContent december;
    december.month = "2025-12-01";
    december.today = "2025-12-24";
    december.selected = "2025-12-25";
    december.counts = {{"2025-12-24", 2}};
    december.events = {MonthEvent{"e", "Party", 1, 2, false, {}, {}}};
    const auto january = december.following(utc());
    ASSERT_TRUE(january);
    EXPECT_EQ(january->month, "2026-01-01");
    EXPECT_EQ(january->today, "2025-12-24");
    EXPECT_EQ(january->selected, "2025-12-25");
    EXPECT_TRUE(january->counts.empty() && january->events.empty());

    december.firstWeekday = 2;
    EXPECT_EQ(december.weekdaySymbols(utc()), (std::vector<std::string>{"M", "T", "W", "T", "F", "S", "S"}));
    december.firstWeekday = 1;
    EXPECT_EQ(december.weekdaySymbols(utc()).front(), "S");
}

TEST(LayoutContent, LayoutsAndEquality) {
    ASSERT_EQ(kAllLayouts.size(), 13u);
    EXPECT_EQ(rawValue(kAllLayouts[10]), "month");
    EXPECT_EQ(rawValue(kAllLayouts[12]), "clips");
    for (Layout layout : kAllLayouts) EXPECT_EQ(layoutFromName(rawValue(layout)), layout);
    for (const char* bad : {"STAT", "Stat", " stat", ""}) EXPECT_FALSE(layoutFromName(bad)) << bad;

    EXPECT_EQ(LayoutContent(FilesContent{}).layout(), Layout::Files);
    EXPECT_EQ(LayoutContent(MonthContent{}).layout(), Layout::Month);
    EXPECT_EQ(LayoutContent(StatContent{}).layout(), Layout::Stat);

    StatContent stat{TypedValue::number(1), {}, {}, {}, {}};
    StatContent withPeriod = stat;
    withPeriod.period = "Today";
    EXPECT_NE(LayoutContent(stat), LayoutContent(withPeriod));
    EXPECT_NE(LayoutContent(stat), LayoutContent(MeterContent{}));
    EXPECT_EQ(LayoutContent(stat), LayoutContent(stat));
    MeterContent nan{{Meter{"a", std::nan(""), {}, {}, {}, {}}}};
    EXPECT_NE(LayoutContent(nan), LayoutContent(nan));
}

}  // namespace note_month_content_test
}  // namespace nimbril
