#include "app/model/month_content.h"

#include <algorithm>
#include <cstdio>

#include "app/base/whole_number.h"
#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"
#include "app/model/text_cleaning.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxNoticeActions = 2;

int clampWeekday(int64_t weekday) { return static_cast<int>(std::clamp<int64_t>(weekday, 1, 7)); }
}  // namespace

MonthNotice::MonthNotice(std::string text, std::optional<std::string> detail, std::vector<VeskAction> actions)
    : text(std::move(text)), detail(std::move(detail)), actions(std::move(actions)) {
    if (this->actions.size() > kMaxNoticeActions) this->actions.resize(kMaxNoticeActions);
}

bool operator==(const MonthEvent& a, const MonthEvent& b) {
    return equalField(a.id, b.id) && equalField(a.title, b.title) && a.start == b.start && a.end == b.end &&
           a.isAllDay == b.isAllDay && equalField(a.color, b.color) && equalField(a.join, b.join);
}

bool operator==(const MonthNotice& a, const MonthNotice& b) {
    return equalField(a.text, b.text) && equalField(a.detail, b.detail) && equalField(a.actions, b.actions);
}

bool operator==(const MonthContent& a, const MonthContent& b) {
    if (a.counts.size() != b.counts.size()) return false;
    for (auto i = a.counts.begin(), j = b.counts.begin(); i != a.counts.end(); ++i, ++j)
        if (!equalField(i->first, j->first) || i->second != j->second) return false;
    return equalField(a.month, b.month) && equalField(a.today, b.today) && equalField(a.selected, b.selected) &&
           equalField(a.events, b.events) && a.firstWeekday == b.firstWeekday && a.datesOnly == b.datesOnly &&
           equalField(a.notice, b.notice);
}

std::optional<double> MonthContent::date(std::string_view dayKey, const Calendar& calendar) {
    std::vector<int64_t> numbers;
    std::size_t start = 0;
    while (start <= dayKey.size()) {
        std::size_t end = dayKey.find('-', start);
        if (end == std::string_view::npos) end = dayKey.size();
        const std::string_view piece = dayKey.substr(start, end - start);
        if (!piece.empty())
            if (auto n = wholeNumber<int64_t>(piece)) numbers.push_back(*n);
        start = end + 1;
    }
    if (numbers.size() != 3) return std::nullopt;
    return calendar.startOfDay(numbers[0], numbers[1], numbers[2]);
}

std::string MonthContent::dayKey(double instant, const Calendar& calendar) {
    const auto d = calendar.day(instant);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(d ? d->year : 0), d ? d->month : 0,
                  d ? d->day : 0);
    return buffer;
}

std::vector<std::vector<MonthDay>> MonthContent::weeks(const Calendar& calendar) const {
    Calendar grid = calendar;
    grid.setFirstWeekday(firstWeekday);
    const auto first = date(month, grid);
    if (!first) return {};
    const auto days = grid.daysInMonth(*first);
    const auto firstDay = grid.day(*first);
    if (!days || !firstDay) return {};
    const int lead = (firstDay->weekday - firstWeekday + 7) % 7;
    const int rows = (lead + *days + 6) / 7;
    std::vector<std::vector<MonthDay>> out;
    std::vector<MonthDay> row;
    for (int i = 0; i < rows * 7; ++i) {
        const auto moved = grid.addingDays(*first, i - lead);
        const auto parts = moved ? grid.day(*moved) : std::nullopt;
        if (parts) row.push_back({dayKey(*moved, grid), parts->day, parts->month == firstDay->month});
        if (row.size() == 7) {
            out.push_back(std::move(row));
            row.clear();
        }
    }
    if (!row.empty()) out.push_back(std::move(row));
    return out;
}

std::optional<MonthContent> MonthContent::following(const Calendar& calendar) const {
    const auto first = date(month, calendar);
    if (!first) return std::nullopt;
    const auto next = calendar.addingMonths(*first, 1);
    if (!next) return std::nullopt;
    MonthContent out = *this;
    out.month = dayKey(*next, calendar);
    out.counts.clear();
    out.events.clear();
    return out;
}

std::vector<std::string> MonthContent::weekdaySymbols(const Calendar& calendar) const {
    const auto symbols = calendar.veryShortWeekdaySymbols();
    if (symbols.size() != 7) return symbols;
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) out.push_back(symbols[static_cast<std::size_t>((firstWeekday - 1 + i) % 7)]);
    return out;
}

MonthEvent readMonthEvent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    MonthEvent e;
    e.id = r.requiredText(json, "id");
    e.title = singleLine(r.requiredText(json, "title"));
    e.start = r.requiredDate(json, "start");
    e.end = r.requiredDate(json, "end");
    e.isAllDay = r.optionalBool(json, "isAllDay").value_or(false);
    e.color = r.optionalText(json, "color");
    e.join = r.optionalLink(json, "join");
    return e;
}

void writeMonthEvent(JsonWriter& w, const MonthEvent& e) {
    w.beginObject();
    if (e.color) w.key("color").text(*e.color);
    w.key("end").date(e.end).key("id").text(e.id).key("isAllDay").boolean(e.isAllDay);
    if (e.join) w.key("join").text(*e.join);
    w.key("start").date(e.start).key("title").text(e.title);
    w.endObject();
}

MonthNotice readMonthNotice(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    std::string text = r.requiredText(json, "text");
    auto detail = r.optionalText(json, "detail");
    auto actions = r.optionalList(json, "actions", readVeskAction);
    return MonthNotice(std::move(text), std::move(detail), actions ? std::move(*actions) : std::vector<VeskAction>{});
}

void writeMonthNotice(JsonWriter& w, const MonthNotice& n) {
    w.beginObject().key("actions").beginArray();
    for (const auto& a : n.actions) writeVeskAction(w, a);
    w.endArray();
    if (n.detail) w.key("detail").text(*n.detail);
    w.key("text").text(n.text);
    w.endObject();
}

MonthContent readMonthContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    MonthContent c;
    c.month = r.requiredText(json, "month");
    c.today = r.requiredText(json, "today");
    c.selected = r.optionalText(json, "selected").value_or(c.today);
    if (auto counts = r.optional(json, "counts", [](JsonReader& rr, const nlohmann::json& v) {
            rr.expectObject(v);
            std::map<std::string, int64_t> out;
            for (const auto& [key, count] : v.get_ref<const nlohmann::json::object_t&>()) {
                rr.push(key);
                out.emplace(key, rr.integer(count));
                rr.pop();
            }
            return out;
        }))
        c.counts = std::move(*counts);
    if (auto events = r.optionalList(json, "events", readMonthEvent)) c.events = std::move(*events);
    c.firstWeekday = clampWeekday(r.optionalInteger(json, "firstWeekday").value_or(r.settings().firstWeekday));
    c.datesOnly = r.optionalBool(json, "datesOnly").value_or(false);
    c.notice = r.optional(json, "notice", readMonthNotice);
    return c;
}

void writeMonthContent(JsonWriter& w, const MonthContent& c) {
    w.beginObject().key("counts").beginObject();
    for (const auto& [key, count] : c.counts) w.key(key).integer(count);
    w.endObject().key("datesOnly").boolean(c.datesOnly).key("events").beginArray();
    for (const auto& e : c.events) writeMonthEvent(w, e);
    w.endArray().key("firstWeekday").integer(c.firstWeekday).key("month").text(c.month);
    if (c.notice) writeMonthNotice(w.key("notice"), *c.notice);
    w.key("selected").text(c.selected).key("today").text(c.today);
    w.endObject();
}

}  // namespace nimbril
