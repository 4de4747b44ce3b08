#include "app/model/stat_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

namespace {
constexpr std::size_t kMaxSeries = 48;
}  // namespace

std::optional<double> StatContent::delta() const {
    const auto current = value.numericValue();
    if (!current || !reference) return std::nullopt;
    const auto base = reference->numericValue();
    if (!base) return std::nullopt;
    return *current - *base;
}

std::optional<Trend> StatContent::trend() const {
    const auto d = delta();
    if (!d) return std::nullopt;
    if (*d > 0) return Trend::Up;
    if (*d < 0) return Trend::Down;
    return Trend::Flat;
}

bool operator==(const StatContent& a, const StatContent& b) {
    return a.value == b.value && equalField(a.reference, b.reference) && equalField(a.series, b.series) &&
           equalField(a.period, b.period) && a.upIsGood == b.upIsGood;
}

StatContent readStatContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    StatContent c;
    c.value = r.required(json, "value", readTypedValue);
    c.reference = r.optional(json, "reference", readTypedValue);
    c.series = r.optional(json, "series", [](JsonReader& rr, const nlohmann::json& v) {
        auto numbers = rr.elements(v, [](JsonReader& e, const nlohmann::json& n) { return e.real(n); });
        if (numbers.size() > kMaxSeries) numbers.erase(numbers.begin(), numbers.end() - kMaxSeries);
        return numbers;
    });
    c.period = r.optionalText(json, "period");
    c.upIsGood = r.optionalBool(json, "upIsGood");
    return c;
}

void writeStatContent(JsonWriter& w, const StatContent& c) {
    w.beginObject();
    if (c.period) w.key("period").text(*c.period);
    if (c.reference) writeTypedValue(w.key("reference"), *c.reference);
    if (c.series) {
        w.key("series").beginArray();
        for (double n : *c.series) w.real(n);
        w.endArray();
    }
    if (c.upIsGood) w.key("upIsGood").boolean(*c.upIsGood);
    writeTypedValue(w.key("value"), c.value);
    w.endObject();
}

}  // namespace nimbril
