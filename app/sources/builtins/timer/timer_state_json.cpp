#include "app/sources/builtins/timer/timer_state_json.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "app/sources/source_context.h"

namespace nimbril {
namespace {

using json = nlohmann::json;

constexpr std::array<std::pair<TimerState::Mode, std::string_view>, 4> kModes{{
    {TimerState::Mode::timer, "timer"},
    {TimerState::Mode::focus, "focus"},
    {TimerState::Mode::shortBreak, "shortBreak"},
    {TimerState::Mode::longBreak, "longBreak"},
}};

[[noreturn]] void fail(const std::string& what) {
    throw json::other_error::create(501, "timer state: " + what, nullptr);
}

// Whole seconds are written without a fraction, as the form has always had them.
json number(double value) {
    constexpr double kInt64Bound = 9223372036854775808.0;
    if (std::isfinite(value) && value == std::trunc(value) && value >= -kInt64Bound && value < kInt64Bound)
        return static_cast<std::int64_t>(value);
    return value;
}

json instant(double secondsSince1970) { return number(json(SavedInstant{secondsSince1970}).get<double>()); }

const json* member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

const json& required(const json& object, const char* name) {
    const json* value = member(object, name);
    if (!value) fail(std::string("missing ") + name);
    return *value;
}

const json& objectValue(const json& value, const char* what) {
    if (!value.is_object()) fail(std::string(what) + " is not an object");
    return value;
}

double readNumber(const json& value, const char* name) {
    if (!value.is_number()) fail(std::string(name) + " is not a number");
    return value.get<double>();
}

double readInstant(const json& value, const char* name) {
    readNumber(value, name);
    return value.get<SavedInstant>().secondsSince1970;
}

std::int64_t readCount(const json& value, const char* name) {
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
        fail(std::string(name) + " is too large");
    if (!value.is_number_integer()) fail(std::string(name) + " is not an integer");
    return value.get<std::int64_t>();
}

std::optional<double> optionalNumber(const json& object, const char* name) {
    const json* value = member(object, name);
    if (!value) return std::nullopt;
    return readNumber(*value, name);
}

std::optional<double> optionalInstant(const json& object, const char* name) {
    const json* value = member(object, name);
    if (!value) return std::nullopt;
    return readInstant(*value, name);
}

TimerState::Mode readMode(const json& value) {
    if (!value.is_string()) fail("mode is not a string");
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& [mode, name] : kModes)
        if (text == name) return mode;
    fail("unknown mode");
}

void putOptionalInstant(json& object, const char* name, const std::optional<double>& value) {
    if (value) object[name] = instant(*value);
}

void putOptionalNumber(json& object, const char* name, const std::optional<double>& value) {
    if (value) object[name] = number(*value);
}

json activityJson(const TimerState::Activity& activity) {
    json record = json::object();
    if (const auto* c = std::get_if<TimerState::Countdown>(&activity)) {
        record["mode"] = rawValue(c->mode);
        record["duration"] = number(c->duration);
        record["startedAt"] = instant(c->startedAt);
        putOptionalNumber(record, "pausedRemaining", c->pausedRemaining);
        putOptionalInstant(record, "pausedAt", c->pausedAt);
        return {{"countdown", {{"_0", record}}}};
    }
    if (const auto* s = std::get_if<TimerState::Stopwatch>(&activity)) {
        record["startedAt"] = instant(s->startedAt);
        putOptionalNumber(record, "pausedElapsed", s->pausedElapsed);
        putOptionalInstant(record, "pausedAt", s->pausedAt);
        return {{"stopwatch", {{"_0", record}}}};
    }
    if (const auto* f = std::get_if<TimerState::Finished>(&activity)) {
        record["mode"] = rawValue(f->mode);
        record["duration"] = number(f->duration);
        record["endedAt"] = instant(f->endedAt);
        return {{"finished", {{"_0", record}}}};
    }
    return {{"idle", json::object()}};
}

TimerState::Activity readActivity(const json& value) {
    objectValue(value, "activity");
    const char* const cases[] = {"idle", "countdown", "stopwatch", "finished"};
    const char* found = nullptr;
    for (const char* name : cases) {
        if (!value.contains(name)) continue;
        if (found) fail("activity holds more than one case");
        found = name;
    }
    if (!found) fail("activity holds no case");
    const json& payload = objectValue(value.at(found), found);
    const std::string_view name = found;
    if (name == "idle") return TimerState::Idle{};
    const json& record = objectValue(required(payload, "_0"), found);
    if (name == "countdown") {
        TimerState::Countdown c;
        c.mode = readMode(required(record, "mode"));
        c.duration = readNumber(required(record, "duration"), "duration");
        c.startedAt = readInstant(required(record, "startedAt"), "startedAt");
        c.pausedRemaining = optionalNumber(record, "pausedRemaining");
        c.pausedAt = optionalInstant(record, "pausedAt");
        return c;
    }
    if (name == "stopwatch") {
        TimerState::Stopwatch s;
        s.startedAt = readInstant(required(record, "startedAt"), "startedAt");
        s.pausedElapsed = optionalNumber(record, "pausedElapsed");
        s.pausedAt = optionalInstant(record, "pausedAt");
        return s;
    }
    TimerState::Finished f;
    f.mode = readMode(required(record, "mode"));
    f.duration = readNumber(required(record, "duration"), "duration");
    f.endedAt = readInstant(required(record, "endedAt"), "endedAt");
    return f;
}

json tallyJson(const DayTally& tally) {
    json object = json::object();
    putOptionalInstant(object, "day", tally.day);
    object["sessions"] = tally.sessions;
    object["focused"] = number(tally.focused);
    return object;
}

DayTally readTally(const json& value) {
    objectValue(value, "tally");
    DayTally tally;
    tally.day = optionalInstant(value, "day");
    tally.sessions = readCount(required(value, "sessions"), "sessions");
    tally.focused = readNumber(required(value, "focused"), "focused");
    return tally;
}

json undoJson(const TimerState::Undo& undo) {
    json object = json::object();
    object["actionID"] = undo.actionID;
    object["activity"] = activityJson(undo.activity);
    object["completedInCycle"] = undo.completedInCycle;
    putOptionalInstant(object, "cycleUpdatedAt", undo.cycleUpdatedAt);
    object["tally"] = tallyJson(undo.tally);
    object["until"] = instant(undo.until);
    return object;
}

TimerState::Undo readUndo(const json& value) {
    objectValue(value, "undo");
    TimerState::Undo undo;
    const json& actionID = required(value, "actionID");
    if (!actionID.is_string()) fail("actionID is not a string");
    undo.actionID = actionID.get<std::string>();
    undo.activity = readActivity(required(value, "activity"));
    undo.completedInCycle = readCount(required(value, "completedInCycle"), "completedInCycle");
    undo.cycleUpdatedAt = optionalInstant(value, "cycleUpdatedAt");
    undo.tally = readTally(required(value, "tally"));
    undo.until = readInstant(required(value, "until"), "until");
    return undo;
}

}  // namespace

std::string_view rawValue(TimerState::Mode mode) {
    for (const auto& [each, name] : kModes)
        if (each == mode) return name;
    return "timer";
}

void to_json(nlohmann::json& out, const TimerState& state) {
    out = json::object();
    out["activity"] = activityJson(state.activity);
    out["completedInCycle"] = state.completedInCycle;
    putOptionalInstant(out, "cycleUpdatedAt", state.cycleUpdatedAt);
    out["tally"] = tallyJson(state.tally);
    if (state.notice) out["notice"] = *state.notice;
    putOptionalInstant(out, "noticeUntil", state.noticeUntil);
    if (state.undo) out["undo"] = undoJson(*state.undo);
}

void from_json(const nlohmann::json& in, TimerState& state) {
    objectValue(in, "state");
    TimerState read;
    read.activity = readActivity(required(in, "activity"));
    read.completedInCycle = readCount(required(in, "completedInCycle"), "completedInCycle");
    read.cycleUpdatedAt = optionalInstant(in, "cycleUpdatedAt");
    read.tally = readTally(required(in, "tally"));
    if (const auto* notice = member(in, "notice")) {
        if (!notice->is_string()) fail("notice is not a string");
        read.notice = notice->get<std::string>();
    }
    read.noticeUntil = optionalInstant(in, "noticeUntil");
    if (const auto* undo = member(in, "undo")) read.undo = readUndo(*undo);
    state = std::move(read);
}

}  // namespace nimbril
