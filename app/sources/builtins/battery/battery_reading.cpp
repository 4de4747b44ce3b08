#include "app/sources/builtins/battery/battery_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace nimbril {
namespace {

using json = nlohmann::json;

const json* member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// An integer as the power reader gives one: an integer as it is, a real number by its whole part
// (when it fits), a truth value as 0 or 1; anything else is no integer.
std::optional<std::int64_t> integer(const json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        const double number = std::trunc(value->get<double>());
        constexpr double kBound = 9223372036854775808.0;
        if (!std::isfinite(number) || number < -kBound || number >= kBound) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    return std::nullopt;
}

bool flag(const json* value) { return value && value->is_boolean() && value->get<bool>(); }

bool textEquals(const json* value, const char* text) {
    return value && value->is_string() && value->get_ref<const std::string&>() == text;
}

std::optional<std::int64_t> estimate(const json* value) {
    const auto minutes = integer(value);
    if (!minutes || *minutes < 1) return std::nullopt;
    return minutes;
}

}  // namespace

std::optional<BatteryReading> BatteryReading::parse(const json& description) {
    if (!description.is_object() || !textEquals(member(description, "Type"), "InternalBattery")) return std::nullopt;
    const json* present = member(description, "Is Present");
    if (present && present->is_boolean() && !present->get<bool>()) return std::nullopt;
    const auto current = integer(member(description, "Current Capacity"));
    const auto maximum = integer(member(description, "Max Capacity"));
    if (!current || !maximum || *maximum < 1) return std::nullopt;

    BatteryReading reading;
    reading.isPluggedIn = textEquals(member(description, "Power Source State"), "AC Power");
    reading.level = std::clamp(static_cast<double>(*current) / static_cast<double>(*maximum), 0.0, 1.0);
    reading.isCharging = flag(member(description, "Is Charging"));
    reading.isCharged = flag(member(description, "Is Charged"));
    if (reading.isPluggedIn)
        reading.minutesToFull = estimate(member(description, "Time to Full Charge"));
    else
        reading.minutesToEmpty = estimate(member(description, "Time to Empty"));
    const auto lowPower = integer(member(description, "LPM Active"));
    reading.isLowPowerMode = lowPower && *lowPower != 0;
    return reading;
}

}  // namespace nimbril
