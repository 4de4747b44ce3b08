#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/base/whole_number.h"
#include "app/sources/builtins/timer/timer_presenter.h"

// The presenter's two static readings, kept apart from the card shapes: the words of a
// length, and a button id read back as a command.
namespace nimbril {
namespace {

// The minutes of a "timer.<n>" or "add.<n>" id, as seconds; none below one minute.
std::optional<double> prefixedMinutes(std::string_view id, std::string_view prefix) {
    if (id.substr(0, prefix.size()) != prefix) return std::nullopt;
    const auto minutes = wholeNumber<std::int64_t>(id.substr(prefix.size()));
    if (!minutes || *minutes < 1) return std::nullopt;
    return static_cast<double>(*minutes) * 60;
}

}  // namespace

std::optional<TimerCommand> TimerPresenter::command(std::string_view id) {
    using P = TimerCommand::Plain;
    if (const auto seconds = prefixedMinutes(id, "timer.")) return TimerCommand::startTimer(*seconds);
    if (const auto seconds = prefixedMinutes(id, "add.")) return TimerCommand::extend(*seconds);
    if (id == "add5") return TimerCommand::extend(300);
    struct Row {
        std::string_view id;
        P command;
    };
    static constexpr Row rows[] = {
        {"focus", P::startFocus}, {"stopwatch", P::startStopwatch},
        {"undo", P::undo},        {"pause", P::pause},
        {"resume", P::resume},    {"stop", P::stop},
        {"restart", P::restart},  {"break", P::startBreak},
        {"skip", P::skip},        {"again", P::again},
        {"dismiss", P::dismiss},  {"reset", P::reset},
    };
    for (const Row& row : rows)
        if (row.id == id) return TimerCommand::plain(row.command);
    return std::nullopt;
}

std::string TimerPresenter::words(double seconds) {
    // Rounded halves away from zero; NaN and negatives are nothing, and lengths past any real
    // timer are held where the integer conversion stays defined.
    constexpr double kMost = 9.0e18;
    const std::int64_t t = seconds >= 0.5 ? static_cast<std::int64_t>(std::round(std::min(seconds, kMost))) : 0;
    std::string text;
    const auto add = [&](std::int64_t value, const char* unit) {
        text += (text.empty() ? "" : " ") + std::to_string(value) + unit;
    };
    if (t >= 3600) add(t / 3600, " hr");
    if (t % 3600 >= 60) add((t % 3600) / 60, " min");
    if (t % 60 >= 1 && t < 3600) add(t % 60, " sec");
    return text.empty() ? "0 sec" : text;
}

}  // namespace nimbril
