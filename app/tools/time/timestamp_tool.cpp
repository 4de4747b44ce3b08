#include "app/tools/time/timestamp_tool.h"

#include <cmath>

#include <unicode/uchar.h>

#include "app/base/utf8.h"
#include "app/platform/clock.h"
#include "app/tools/time/relative_time.h"

namespace nimbril {
namespace timestamp_tool_parts {
namespace {

// The first letter raised, as a heading begins: "in 3 days" → "In 3 days".
std::string capitalized(const std::string& text) {
    if (text.empty()) return text;
    std::size_t next = 0;
    const char32_t first = decodeUtf8(text, next);
    if (first == kInvalidCodePoint) return text;
    std::string out;
    appendUtf8(out, static_cast<char32_t>(u_totitle(static_cast<UChar32>(first))));
    return out + text.substr(next);
}

}  // namespace
}  // namespace timestamp_tool_parts

TimestampTool::TimestampTool(const Ports& ports) : m_descriptor(declaration()), m_clock(ports.clock) {}

ToolDescriptor TimestampTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.timestamp";
    d.title = "Timestamp";
    d.icon = "clock.arrow.circlepath";
    d.summary = "Convert Unix timestamps and dates";
    d.category = ToolCategory::developer;
    d.live = true;
    d.remembersInputs = true;
    d.clipboardKinds = {ClipboardKind::Timestamp};
    ToolField input;
    input.id = "input";
    input.kind = {ToolFieldKind::Text{}};
    input.placeholder = "1790412067, 2026-09-26T08:41:07Z or “tomorrow 9am”";
    d.fields = {std::move(input)};
    ToolActionSpec now;
    now.id = "now";
    now.title = "Now";
    now.icon = "clock";
    d.actions = {std::move(now)};
    return d;
}

std::string TimestampTool::formName(TimeReading::Form form) {
    switch (form) {
        case TimeReading::Form::now:
            return "now";
        case TimeReading::Form::unixSeconds:
            return "Unix seconds";
        case TimeReading::Form::unixMilliseconds:
            return "Unix milliseconds";
        case TimeReading::Form::unixMicroseconds:
            return "Unix microseconds";
        case TimeReading::Form::unixNanoseconds:
            return "Unix nanoseconds";
        case TimeReading::Form::iso8601:
            return "ISO 8601";
        case TimeReading::Form::httpDate:
            return "an HTTP date";
        case TimeReading::Form::natural:
            return "a date";
    }
    return {};
}

std::vector<ToolBlock> TimestampTool::blocks(std::string_view text, double now, std::string_view timeZone,
                                             std::string_view locale) {
    const std::optional<TimeReading::Reading> reading = TimeReading::parse(text, now, timeZone);
    if (!reading)
        return {ToolBlock::status(
            "Couldn’t read that as a time. Try 1790412067, 2026-09-26T08:41:07Z or “tomorrow 9am”.", Tone::Critical)};
    const TimeReading::Formats formats{std::string(timeZone), std::string(locale)};
    std::string heading = "Right now";
    if (reading->form != TimeReading::Form::now) {
        const std::string phrase =
            std::fabs(reading->date - now) < 1 ? std::string("now") : RelativeTime::phrase(reading->date, now, locale);
        heading = timestamp_tool_parts::capitalized(phrase) + " · read as " + formName(reading->form);
    }
    return {ToolBlock::status(formats.local(reading->date), Tone::Neutral), ToolBlock{ToolBlock::Heading{heading}},
            ToolBlock{ToolBlock::Table{formats.rows(reading->date)}}};
}

double TimestampTool::now() const { return m_clock.now(); }

void TimestampTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                        RunDone done) {
    done(blocks(values.text("input").value_or(""), now(), {}, {}));
}

std::optional<ToolValues> TimestampTool::revise(const ToolValues& values, const ToolTrigger& trigger) {
    if (trigger != ToolTrigger::action("now")) return std::nullopt;
    ToolValues revised = values;
    const double seconds = std::trunc(now());
    // A clock is never near the ends of int64; the check keeps the conversion defined anyway.
    const long long whole = std::fabs(seconds) < 9.2e18 ? static_cast<long long>(seconds) : 0;
    revised.values.insert_or_assign("input", ToolValue::text(std::to_string(whole)));
    return revised;
}

}  // namespace nimbril
