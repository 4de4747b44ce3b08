#include "app/model/session_content.h"

#include <algorithm>
#include <cmath>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

bool SessionContent::isPausedStopwatch(VeskState state) const {
    return showsSeconds.value_or(false) && endedAt.has_value() && state == VeskState::Running;
}

bool operator==(const SessionContent& a, const SessionContent& b) {
    return a.startedAt == b.startedAt && a.endedAt == b.endedAt && equalField(a.agent, b.agent) &&
           a.showsSeconds == b.showsSeconds;
}

std::optional<double> CountdownContent::elapsedFraction(double now) const {
    if (!startedAt) return std::nullopt;
    const double total = target - *startedAt;
    if (!(total > 0)) return std::nullopt;
    double remaining = pausedRemaining ? *pausedRemaining : target - now;
    if (!(remaining >= 0)) remaining = 0;
    const double fraction = 1 - remaining / total;
    return std::clamp(fraction, 0.0, 1.0);
}

bool operator==(const CountdownContent& a, const CountdownContent& b) {
    return a.target == b.target && a.startedAt == b.startedAt && a.pausedRemaining == b.pausedRemaining &&
           a.showsSeconds == b.showsSeconds && a.endsAtTarget == b.endsAtTarget;
}

SessionContent readSessionContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    SessionContent c;
    c.startedAt = r.requiredDate(json, "startedAt");
    c.endedAt = r.optionalDate(json, "endedAt");
    c.agent = r.optionalText(json, "agent");
    c.showsSeconds = r.optionalBool(json, "showsSeconds");
    return c;
}

void writeSessionContent(JsonWriter& w, const SessionContent& c) {
    w.beginObject();
    if (c.agent) w.key("agent").text(*c.agent);
    if (c.endedAt) w.key("endedAt").date(*c.endedAt);
    if (c.showsSeconds) w.key("showsSeconds").boolean(*c.showsSeconds);
    w.key("startedAt").date(c.startedAt);
    w.endObject();
}

CountdownContent readCountdownContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    CountdownContent c;
    c.target = r.requiredDate(json, "target");
    c.startedAt = r.optionalDate(json, "startedAt");
    c.pausedRemaining = r.optionalReal(json, "pausedRemaining");
    c.showsSeconds = r.optionalBool(json, "showsSeconds");
    c.endsAtTarget = r.optionalBool(json, "endsAtTarget");
    return c;
}

void writeCountdownContent(JsonWriter& w, const CountdownContent& c) {
    w.beginObject();
    if (c.endsAtTarget) w.key("endsAtTarget").boolean(*c.endsAtTarget);
    if (c.pausedRemaining) w.key("pausedRemaining").real(*c.pausedRemaining);
    if (c.showsSeconds) w.key("showsSeconds").boolean(*c.showsSeconds);
    if (c.startedAt) w.key("startedAt").date(*c.startedAt);
    w.key("target").date(c.target);
    w.endObject();
}

}  // namespace nimbril
