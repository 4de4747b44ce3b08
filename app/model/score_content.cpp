#include "app/model/score_content.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

std::string scoreText(double score) {
    char buffer[64];
    if (std::isfinite(score) && score == std::trunc(score) && score >= -9223372036854775808.0 &&
        score < 9223372036854775808.0) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(score)).ptr;
        return std::string(buffer, end);
    }
    const double magnitude = std::fabs(score);
    // Exponent form for tiny values and for whole numbers beyond 2^53 (the only ones left here).
    const auto format = (magnitude < 0.0001 || magnitude >= 9007199254740992.0) ? std::chars_format::scientific
                                                                                : std::chars_format::fixed;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, score, format).ptr;
    return std::string(buffer, end);
}

bool operator==(const ScoreSide& a, const ScoreSide& b) {
    return equalField(a.name, b.name) && equalField(a.short_, b.short_) && equalField(a.score, b.score) &&
           a.active == b.active;
}

bool operator==(const ScoreContent& a, const ScoreContent& b) {
    return equalField(a.sides, b.sides) && equalField(a.period, b.period) && equalField(a.clock, b.clock) &&
           equalField(a.event, b.event);
}

ScoreSide readScoreSide(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ScoreSide side;
    side.name = r.requiredText(json, "name");
    side.short_ = r.optionalText(json, "short");
    // A number becomes text; anything else is read as required text, whose failure is reported.
    const auto found = json.find("score");
    if (found != json.end() && found->is_number()) {
        side.score = scoreText(found->get<double>());
    } else {
        side.score = r.requiredText(json, "score");
    }
    side.active = r.optionalBool(json, "active");
    return side;
}

void writeScoreSide(JsonWriter& w, const ScoreSide& s) {
    w.beginObject();
    if (s.active) w.key("active").boolean(*s.active);
    w.key("name").text(s.name).key("score").text(s.score);
    if (s.short_) w.key("short").text(*s.short_);
    w.endObject();
}

ScoreContent readScoreContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ScoreContent c;
    c.sides = r.requiredList(json, "sides", readScoreSide);
    c.period = r.optionalText(json, "period");
    c.clock = r.optionalText(json, "clock");
    c.event = r.optionalText(json, "event");
    return c;
}

void writeScoreContent(JsonWriter& w, const ScoreContent& c) {
    w.beginObject();
    if (c.clock) w.key("clock").text(*c.clock);
    if (c.event) w.key("event").text(*c.event);
    if (c.period) w.key("period").text(*c.period);
    w.key("sides").beginArray();
    for (const auto& s : c.sides) writeScoreSide(w, s);
    w.endArray().endObject();
}

}  // namespace nimbril
