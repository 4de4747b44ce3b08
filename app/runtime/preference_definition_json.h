#pragma once

#include <nlohmann/json.hpp>

#include "app/system/preference_definition.h"

namespace nimbril {

class JsonReader;

// Reads an option declaration at the reader's current path. Strict: a missing name, title or
// type, a type outside the five kinds, a link whose address is no URL, a default that is no
// text, switch or number, or any key of another JSON type fails. Unknown keys are ignored.
PreferenceDefinition readPreferenceDefinition(JsonReader& reader, const nlohmann::json& value);

// A default or stored value: a switch, else a number, else a text.
PreferenceValue readPreferenceValue(JsonReader& reader, const nlohmann::json& value);

// The declaration in field order, absent fields left out, the default as a bare value.
nlohmann::ordered_json toJson(const PreferenceDefinition& definition);
nlohmann::ordered_json toJson(const PreferenceValue& value);

}  // namespace nimbril
