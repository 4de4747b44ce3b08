#pragma once

#include "app/integrations/integration_error.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace nimbril {

// JSON of the agents' configuration files. Read so that no value the person wrote changes when
// it is written back: integers stay integers of any size, and a number whose written form
// would not come back the same (1e5, 1.10, 123456789012345678901234567890) keeps its text.
// Object keys are kept sorted, which is the canonical order.
using ConfigJson = nlohmann::json;

// Parses a whole text whose top level is an object or an array; a bare value there is a syntax
// error. A syntax error is `other` with the reader's description.
IntegrationResult<ConfigJson> parseConfigJson(std::string_view text);

// The canonical text: pretty printed, two spaces a level, keys sorted, "/" not escaped, no
// line break after the last brace. Text that is not valid UTF-8 cannot be written and gives
// `malformedConfig` with "<in-memory JSON>".
IntegrationResult<std::string> canonicalJsonText(const ConfigJson& value);

// Deep equality where numbers compare by value (130 equals 130.0) and keys and strings exactly.
bool configJsonEqual(const ConfigJson& a, const ConfigJson& b);

// Whether `value` is an integer, of any size, as written.
bool isIntegerNumber(const ConfigJson& value);

// Whether `value` is an array whose every element is an object (an empty array is).
bool isArrayOfObjects(const ConfigJson& value);

}  // namespace nimbril
