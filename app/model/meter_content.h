#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/typed_value.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// A level a producer states for a gauge; the JSON form is its name.
enum class MeterLevel { Normal, Warning, Critical };

inline constexpr std::array<MeterLevel, 3> kAllMeterLevels = {MeterLevel::Normal, MeterLevel::Warning,
                                                              MeterLevel::Critical};

std::string_view rawValue(MeterLevel level);
std::optional<MeterLevel> meterLevelFromName(std::string_view name);

// One gauge; its label is its identity among the meters of a record.
struct Meter {
    std::string label;
    double fraction = 0;
    std::optional<double> resetsAt;
    std::optional<TypedValue> used;
    std::optional<TypedValue> limit;
    std::optional<MeterLevel> level;

    const std::string& id() const { return label; }

    friend bool operator==(const Meter& a, const Meter& b);
};

// The meter layout: up to four gauges (more when built by the application).
struct MeterContent {
    std::vector<Meter> meters;

    friend bool operator==(const MeterContent& a, const MeterContent& b);
};

Meter readMeter(JsonReader& reader, const nlohmann::json& value);
void writeMeter(JsonWriter& writer, const Meter& meter);
MeterContent readMeterContent(JsonReader& reader, const nlohmann::json& value);
void writeMeterContent(JsonWriter& writer, const MeterContent& content);

}  // namespace nimbril
