#pragma once

// Checks a tool call's arguments against the tool's declared input schema, so the schema sent
// in tools/list and the check are one and the same data.
//
// The subset of JSON Schema our tools use: "type" (a name or a list of names), "properties",
// "required", "additionalProperties": false, "default", "enum", "minLength", "maxLength",
// "minimum", "maximum", "items", "minItems", "maxItems".

#include "cli/mcp_jsonrpc.h"

#include <optional>
#include <string>

namespace nimbril::vesk {

// Checks `value` against `schema` and fills in the defaults of absent properties. Returns the
// first problem as a sentence fragment naming the property ("\"fraction\" must be at most 1"),
// or nothing when the value fits. `value` is only changed when it fits.
std::optional<std::string> checkAgainstSchema(const OrderedJson& schema, OrderedJson& value);

}  // namespace nimbril::vesk
