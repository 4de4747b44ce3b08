#include "app/sources/builtins/keepawake/keep_awake_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/whole_number.h"
#include "app/sources/builtins/timer/timer_input.h"
#include "app/base/finite_decimal.h"

namespace nimbril {
namespace {

using Failure = KeepAwakeInput::Failure;

constexpr double kLongest = 86400;

constexpr std::array<std::string_view, 6> kNoLimitWords{"on", "forever", "always", "indefinitely", "no limit", "∞"};
constexpr std::array<std::string_view, 4> kUntilPrefixes{"until ", "till ", "til ", "to "};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string without(std::string text, char removed) {
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

std::vector<std::string_view> splitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

Failure fromTimer(TimerInput::Failure failure) {
    switch (failure) {
        case TimerInput::Failure::zero:
            return Failure::zero;
        case TimerInput::Failure::tooLong:
            return Failure::tooLong;
        case TimerInput::Failure::unreadable:
            break;
    }
    return Failure::unreadable;
}

}  // namespace

Result<KeepAwakeCommand, Failure> KeepAwakeInput::lasting(double seconds) {
    const double rounded = std::round(seconds);
    if (std::isnan(seconds) || rounded < 1) return Failure::zero;
    if (seconds <= kLongest) return KeepAwakeCommand::lasting(rounded);
    return Failure::tooLong;
}

std::optional<KeepAwakeInput::ClockTime> KeepAwakeInput::clockTime(std::string_view text, bool bareNumber) {
    if (text == "noon" || text == "midday") return ClockTime{12, 0, true};
    if (text == "midnight") return ClockTime{12, 0, false};
    std::string t = without(without(std::string(text), '.'), ' ');
    std::optional<bool> pm;
    for (const auto& [ending, isPM] :
         std::array<std::pair<std::string_view, bool>, 4>{{{"pm", true}, {"am", false}, {"p", true}, {"a", false}}}) {
        if (endsWith(t, ending)) {
            t.resize(t.size() - ending.size());
            pm = isPM;
            break;
        }
    }
    const auto pieces = splitKeepingEmpty(t, ':');
    if (pieces.size() > 2 || !std::all_of(pieces.begin(), pieces.end(), allDigits)) return std::nullopt;
    const auto hour = naturalNumber<int>(pieces[0]);
    if (!hour) return std::nullopt;
    const bool twelveHour = pm.has_value();
    if (pieces.size() == 2) {
        if (pieces[1].size() != 2) return std::nullopt;
        const int minute = *naturalNumber<int>(pieces[1]);
        if (minute > 59) return std::nullopt;
        if (twelveHour ? (*hour < 1 || *hour > 12) : *hour >= 24) return std::nullopt;
        return ClockTime{*hour, minute, pm};
    }
    if (twelveHour ? (*hour < 1 || *hour > 12) : (!bareNumber || *hour >= 24)) return std::nullopt;
    return ClockTime{*hour, 0, pm};
}

std::optional<double> KeepAwakeInput::ClockTime::next(double after, const Calendar& calendar) const {
    std::vector<int> hours;
    if (pm)
        hours = {hour % 12 + (*pm ? 12 : 0)};
    else if (hour == 0 || hour > 12)
        hours = {hour};
    else
        hours = {hour % 12, hour % 12 + 12};
    std::optional<double> earliest;
    for (const int candidate : hours) {
        auto date = calendar.atTimeOfDay(after, candidate, minute);
        if (date && *date <= after) {
            // The next day at that time, found again so a daylight-saving change lands right.
            const auto nextDay = calendar.addingDays(after, 1);
            date = nextDay ? calendar.atTimeOfDay(*nextDay, candidate, minute) : std::nullopt;
        }
        if (date && (!earliest || *date < *earliest)) earliest = date;
    }
    return earliest;
}

Result<KeepAwakeCommand, Failure> KeepAwakeInput::parse(std::string_view text, double now, const Calendar& calendar) {
    std::string t = asciiLowercased(trimmedWhiteSpace(text));
    if (t.empty()) return Failure::unreadable;
    if (std::find(kNoLimitWords.begin(), kNoLimitWords.end(), t) != kNoLimitWords.end())
        return KeepAwakeCommand::plain(KeepAwakeCommand::Kind::on);
    bool isUntil = false;
    for (const std::string_view prefix : kUntilPrefixes) {
        if (!startsWith(t, prefix)) continue;
        t = std::string(trimmedWhiteSpace(std::string_view(t).substr(prefix.size())));
        isUntil = true;
    }
    if (startsWith(t, "for ")) t.erase(0, 4);

    if (const auto time = clockTime(t, isUntil)) {
        const auto date = time->next(now, calendar);
        if (!date) return Failure::unreadable;
        return KeepAwakeCommand::until(*date);
    }
    if (isUntil) return Failure::unreadable;

    std::replace(t.begin(), t.end(), ',', '.');
    if (const auto number = finiteDecimal(t)) {
        if (!(*number > 0)) return Failure::zero;
        return lasting(*number <= 12 ? *number * 3600 : *number * 60);
    }
    const auto timer = TimerInput::parse(t);
    if (!timer.ok()) return fromTimer(timer.error());
    const auto* duration = std::get_if<TimerInput::Duration>(&timer.value().request);
    if (!duration) return Failure::unreadable;
    return lasting(duration->seconds);
}

}  // namespace nimbril
