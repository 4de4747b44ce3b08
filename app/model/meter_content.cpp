#include "app/model/meter_content.h"

#include "app/base/enum_names.h"
#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxMeters = 4;
constexpr std::array<std::string_view, 3> kLevelNames = {"normal", "warning", "critical"};
}  // namespace

std::string_view rawValue(MeterLevel level) { return enumName(kLevelNames, level); }

std::optional<MeterLevel> meterLevelFromName(std::string_view name) {
    return enumFromName<MeterLevel>(kLevelNames, name);
}

bool operator==(const Meter& a, const Meter& b) {
    return equalField(a.label, b.label) && a.fraction == b.fraction && a.resetsAt == b.resetsAt &&
           equalField(a.used, b.used) && equalField(a.limit, b.limit) && a.level == b.level;
}

bool operator==(const MeterContent& a, const MeterContent& b) { return equalField(a.meters, b.meters); }

Meter readMeter(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    Meter m;
    m.label = r.requiredText(json, "label");
    m.fraction = r.requiredReal(json, "fraction");
    m.resetsAt = r.optionalDate(json, "resetsAt");
    m.used = r.optional(json, "used", readTypedValue);
    m.limit = r.optional(json, "limit", readTypedValue);
    m.level = r.optionalEnum(json, "level", meterLevelFromName);
    return m;
}

void writeMeter(JsonWriter& w, const Meter& m) {
    w.beginObject();
    w.key("fraction").real(m.fraction);
    w.key("label").text(m.label);
    if (m.level) w.key("level").text(rawValue(*m.level));
    if (m.limit) writeTypedValue(w.key("limit"), *m.limit);
    if (m.resetsAt) w.key("resetsAt").date(*m.resetsAt);
    if (m.used) writeTypedValue(w.key("used"), *m.used);
    w.endObject();
}

MeterContent readMeterContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    MeterContent c;
    c.meters = r.requiredList(json, "meters", readMeter);
    if (c.meters.size() > kMaxMeters) c.meters.resize(kMaxMeters);
    return c;
}

void writeMeterContent(JsonWriter& w, const MeterContent& c) {
    w.beginObject().key("meters").beginArray();
    for (const auto& m : c.meters) writeMeter(w, m);
    w.endArray().endObject();
}

}  // namespace nimbril
