#include "app/model/progress_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

namespace {
constexpr std::size_t kMinPipeline = 2;
constexpr std::size_t kMaxPipeline = 6;
}  // namespace

bool Stage::isCurrent() const {
    return state == VeskState::Running || state == VeskState::Attention || state == VeskState::Stalled ||
           state == VeskState::Failure;
}

bool operator==(const Stage& a, const Stage& b) {
    return equalField(a.name, b.name) && a.state == b.state && equalField(a.detail, b.detail) &&
           a.startedAt == b.startedAt && a.endedAt == b.endedAt && equalField(a.url, b.url);
}

std::optional<std::vector<Stage>> ProgressContent::pipeline() const {
    if (!stages || stages->size() < kMinPipeline) return std::nullopt;
    if (stages->size() <= kMaxPipeline) return *stages;
    return std::vector<Stage>(stages->begin(), stages->begin() + kMaxPipeline);
}

bool operator==(const ProgressContent& a, const ProgressContent& b) {
    return a.fraction == b.fraction && equalField(a.step, b.step) && a.stepIndex == b.stepIndex &&
           a.stepCount == b.stepCount && a.startedAt == b.startedAt && a.eta == b.eta && equalField(a.stages, b.stages);
}

Stage readStage(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    Stage s;
    s.name = r.requiredText(json, "name");
    s.state = r.requiredEnum(json, "state", veskStateFromName);
    s.detail = r.optionalText(json, "detail");
    s.startedAt = r.optionalDate(json, "startedAt");
    s.endedAt = r.optionalDate(json, "endedAt");
    s.url = r.optionalLink(json, "url");
    return s;
}

void writeStage(JsonWriter& w, const Stage& s) {
    w.beginObject();
    if (s.detail) w.key("detail").text(*s.detail);
    if (s.endedAt) w.key("endedAt").date(*s.endedAt);
    w.key("name").text(s.name);
    if (s.startedAt) w.key("startedAt").date(*s.startedAt);
    w.key("state").text(rawValue(s.state));
    if (s.url) w.key("url").text(*s.url);
    w.endObject();
}

ProgressContent readProgressContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    ProgressContent c;
    c.fraction = r.optionalReal(json, "fraction");
    c.step = r.optionalText(json, "step");
    c.stepIndex = r.optionalInteger(json, "stepIndex");
    c.stepCount = r.optionalInteger(json, "stepCount");
    c.startedAt = r.optionalDate(json, "startedAt");
    c.eta = r.optionalDate(json, "eta");
    c.stages = r.optionalList(json, "stages", readStage);
    return c;
}

void writeProgressContent(JsonWriter& w, const ProgressContent& c) {
    w.beginObject();
    if (c.eta) w.key("eta").date(*c.eta);
    if (c.fraction) w.key("fraction").real(*c.fraction);
    if (c.stages) {
        w.key("stages").beginArray();
        for (const auto& s : *c.stages) writeStage(w, s);
        w.endArray();
    }
    if (c.startedAt) w.key("startedAt").date(*c.startedAt);
    if (c.step) w.key("step").text(*c.step);
    if (c.stepCount) w.key("stepCount").integer(*c.stepCount);
    if (c.stepIndex) w.key("stepIndex").integer(*c.stepIndex);
    w.endObject();
}

}  // namespace nimbril
