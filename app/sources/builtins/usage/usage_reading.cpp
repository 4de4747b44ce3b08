#include "app/sources/builtins/usage/usage_reading.h"

#include <nlohmann/json.hpp>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/sources/source_context.h"

namespace nimbril {
namespace {

using json = nlohmann::json;

[[noreturn]] void fail(const std::string& what) {
    throw json::other_error::create(501, "usage reading: " + what, nullptr);
}

const json& required(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) fail(std::string("missing ") + name);
    return *found;
}

const json* optionalMember(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

double number(const json& value, const char* name) {
    if (!value.is_number()) fail(std::string(name) + " is not a number");
    return value.get<double>();
}

double instant(const json& value, const char* name) {
    number(value, name);
    return value.get<SavedInstant>().secondsSince1970;
}

const std::string& text(const json& value, const char* name) {
    if (!value.is_string()) fail(std::string(name) + " is not a text");
    return value.get_ref<const std::string&>();
}

json typedValueJson(const TypedValue& value) {
    auto written = encodeWith([&](JsonWriter& w) { writeTypedValue(w, value); });
    if (!written) fail("a value cannot be written");
    return json::parse(*written);
}

TypedValue readTyped(const json& value, const char* name) {
    auto read = decodeWith(value, VeskDecoderSettings{}, readTypedValue);
    if (!read) fail(std::string(name) + " is not a value");
    return std::move(read).value();
}

json meterJson(const Meter& meter) {
    json out = json::object();
    out["label"] = meter.label;
    out["fraction"] = meter.fraction;
    if (meter.resetsAt) out["resetsAt"] = SavedInstant{*meter.resetsAt};
    if (meter.used) out["used"] = typedValueJson(*meter.used);
    if (meter.limit) out["limit"] = typedValueJson(*meter.limit);
    if (meter.level) out["level"] = std::string(rawValue(*meter.level));
    return out;
}

Meter storedMeter(const json& in) {
    if (!in.is_object()) fail("a meter is not an object");
    Meter meter;
    meter.label = text(required(in, "label"), "label");
    meter.fraction = number(required(in, "fraction"), "fraction");
    if (const json* v = optionalMember(in, "resetsAt")) meter.resetsAt = instant(*v, "resetsAt");
    if (const json* v = optionalMember(in, "used")) meter.used = readTyped(*v, "used");
    if (const json* v = optionalMember(in, "limit")) meter.limit = readTyped(*v, "limit");
    if (const json* v = optionalMember(in, "level")) {
        meter.level = meterLevelFromName(text(*v, "level"));
        if (!meter.level) fail("unknown level");
    }
    return meter;
}

}  // namespace

std::optional<double> UsageReading::nextReset(double t) const {
    std::optional<double> earliest;
    for (const Meter& meter : meters)
        if (meter.resetsAt && *meter.resetsAt > t && (!earliest || *meter.resetsAt < *earliest))
            earliest = meter.resetsAt;
    return earliest;
}

void to_json(json& out, UsageProvider provider) { out = std::string(rawValue(provider)); }

void from_json(const json& in, UsageProvider& provider) {
    const auto found = usageProviderFromRaw(text(in, "provider"));
    if (!found) fail("no such provider");
    provider = *found;
}

void to_json(json& out, const UsageReading& reading) {
    out = json::object();
    out["provider"] = reading.provider;
    if (reading.plan) out["plan"] = *reading.plan;
    json meters = json::array();
    for (const Meter& meter : reading.meters) meters.push_back(meterJson(meter));
    out["meters"] = std::move(meters);
    if (reading.credits) out["credits"] = *reading.credits;
    out["hasPlanLimits"] = reading.hasPlanLimits;
    out["fetchedAt"] = SavedInstant{reading.fetchedAt};
}

void from_json(const json& in, UsageReading& reading) {
    if (!in.is_object()) fail("not an object");
    UsageReading read{required(in, "provider").get<UsageProvider>(), std::nullopt, {}, std::nullopt, false, 0};
    if (const json* v = optionalMember(in, "plan")) read.plan = text(*v, "plan");
    const json& meters = required(in, "meters");
    if (!meters.is_array()) fail("meters is not a list");
    for (const json& meter : meters) read.meters.push_back(storedMeter(meter));
    if (const json* v = optionalMember(in, "credits")) read.credits = number(*v, "credits");
    const json& limits = required(in, "hasPlanLimits");
    if (!limits.is_boolean()) fail("hasPlanLimits is not true or false");
    read.hasPlanLimits = limits.get<bool>();
    read.fetchedAt = instant(required(in, "fetchedAt"), "fetchedAt");
    reading = std::move(read);
}

}  // namespace nimbril
