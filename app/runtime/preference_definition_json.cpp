#include "app/runtime/preference_definition_json.h"

#include <cmath>

#include "app/model/json_reader.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;
using Kind = PreferenceDefinition::Kind;

const std::string& text(JsonReader& reader, const Json& value) { return reader.text(value); }

PreferenceDefinition::Link readLink(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    PreferenceDefinition::Link link;
    link.title = reader.requiredText(value, "title");
    link.url = reader.required(value, "url", [](JsonReader& r, const Json& v) { return r.link(v); });
    return link;
}

PreferenceDefinition::Choice readChoice(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    PreferenceDefinition::Choice choice;
    choice.title = reader.requiredText(value, "title");
    choice.value = reader.requiredText(value, "value");
    return choice;
}

}  // namespace

PreferenceValue readPreferenceValue(JsonReader& reader, const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>();
    return reader.text(value);
}

PreferenceDefinition readPreferenceDefinition(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    PreferenceDefinition definition;
    definition.name = reader.requiredText(value, "name");
    definition.title = reader.requiredText(value, "title");
    definition.type = reader.requiredEnum(value, "type", &preferenceKindNamed);
    definition.required = reader.optionalBool(value, "required");
    definition.placeholder = reader.optionalText(value, "placeholder");
    definition.description = reader.optionalText(value, "description");
    definition.link = reader.optional(value, "link", readLink);
    definition.defaultValue = reader.optional(value, "default", readPreferenceValue);
    definition.data = reader.optionalList(value, "data", readChoice);
    definition.multiline = reader.optionalBool(value, "multiline");
    definition.vesks = reader.optionalList(value, "vesks", text);
    return definition;
}

nlohmann::ordered_json toJson(const PreferenceValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const double number = std::get<double>(value);
    // A whole number is written as one ("3", not "3.0"); only values a double holds exactly.
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= kExact)
        return static_cast<std::int64_t>(number);
    return number;
}

nlohmann::ordered_json toJson(const PreferenceDefinition& definition) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = definition.name;
    json["title"] = definition.title;
    json["type"] = name(definition.type);
    if (definition.required) json["required"] = *definition.required;
    if (definition.placeholder) json["placeholder"] = *definition.placeholder;
    if (definition.description) json["description"] = *definition.description;
    if (definition.link) json["link"] = {{"title", definition.link->title}, {"url", definition.link->url}};
    if (definition.defaultValue) json["default"] = toJson(*definition.defaultValue);
    if (definition.data) {
        auto& choices = json["data"] = nlohmann::ordered_json::array();
        for (const auto& choice : *definition.data)
            choices.push_back({{"title", choice.title}, {"value", choice.value}});
    }
    if (definition.multiline) json["multiline"] = *definition.multiline;
    if (definition.vesks) json["vesks"] = *definition.vesks;
    return json;
}

}  // namespace nimbril
