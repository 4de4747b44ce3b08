#include "app/sources/builtins/custom/custom_vesk.h"

#include <nlohmann/json.hpp>

#include "app/base/enum_names.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/model/unicode_text.h"
#include "app/platform/random/secure_random.h"

namespace nimbril {
namespace {

using json = nlohmann::json;

constexpr std::array<std::string_view, 5> kFormats = {"number", "currency", "percent", "duration", "text"};
constexpr std::array<std::string_view, 4> kConditions = {"none", "above", "below", "changes"};

// A member that must be there with exactly this kind of value.
const json& required(const json& object, const char* key, json::value_t kind) {
    const json& value = object.at(key);
    const bool fits = kind == json::value_t::number_float     ? value.is_number()
                      : kind == json::value_t::number_integer ? value.is_number_integer()
                                                              : value.type() == kind;
    if (!fits) throw json::type_error::create(302, std::string("wrong type at ") + key, &value);
    return value;
}

const std::string& text(const json& object, const char* key) {
    return required(object, key, json::value_t::string).get_ref<const std::string&>();
}

}  // namespace

CustomVesk CustomVesk::make() {
    CustomVesk vesk;
    vesk.id = lowercased(makeUUID().substr(0, 8));
    return vesk;
}

bool CustomVesk::isComplete() const {
    return !trimmedHorizontalSpace(name).empty() && parseWebAddress(url).has_value();
}

std::string_view rawValue(CustomVesk::Format format) { return enumName(kFormats, format); }

std::optional<CustomVesk::Format> customFormatFromName(std::string_view name) {
    return enumFromName<CustomVesk::Format>(kFormats, name);
}

std::string_view rawValue(CustomVesk::Alert::Condition condition) { return enumName(kConditions, condition); }

std::optional<CustomVesk::Alert::Condition> alertConditionFromName(std::string_view name) {
    return enumFromName<CustomVesk::Alert::Condition>(kConditions, name);
}

void to_json(json& out, const CustomVesk& vesk) {
    json headers = json::array();
    for (const auto& header : vesk.headers) headers.push_back({{"name", header.name}, {"value", header.value}});
    out = {{"id", vesk.id},
           {"name", vesk.name},
           {"icon", vesk.icon},
           {"url", vesk.url},
           {"headers", std::move(headers)},
           {"path", vesk.path},
           {"format", rawValue(vesk.format)},
           {"unit", vesk.unit},
           {"refreshMinutes", vesk.refreshMinutes},
           {"alert", {{"condition", rawValue(vesk.alert.condition)}, {"threshold", vesk.alert.threshold}}}};
}

void from_json(const json& in, CustomVesk& vesk) {
    if (!in.is_object()) throw json::type_error::create(302, "a custom vesk is an object", &in);
    CustomVesk read;
    read.id = text(in, "id");
    read.name = text(in, "name");
    read.icon = text(in, "icon");
    read.url = text(in, "url");
    for (const json& header : required(in, "headers", json::value_t::array)) {
        if (!header.is_object()) throw json::type_error::create(302, "a header is an object", &header);
        read.headers.push_back({text(header, "name"), text(header, "value")});
    }
    read.path = text(in, "path");
    const auto format = customFormatFromName(text(in, "format"));
    if (!format) throw json::other_error::create(501, "unknown format", &in);
    read.format = *format;
    read.unit = text(in, "unit");
    read.refreshMinutes = required(in, "refreshMinutes", json::value_t::number_integer).get<std::int64_t>();
    const json& alert = required(in, "alert", json::value_t::object);
    const auto condition = alertConditionFromName(text(alert, "condition"));
    if (!condition) throw json::other_error::create(501, "unknown alert condition", &alert);
    read.alert = {*condition, required(alert, "threshold", json::value_t::number_float).get<double>()};
    vesk = std::move(read);
}

}  // namespace nimbril
