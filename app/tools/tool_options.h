#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/tools/tool_descriptor.h"
#include "app/tools/tool_values.h"

namespace nimbril {

class DefaultsStore;

// The inputs a tool remembers between openings and launches: one defaults entry per tool,
// "tool.options.<id>", holding the JSON object of its remembered fields' values (sorted keys).
// Main thread only; never fails: what cannot be read is as if nothing was stored.
namespace ToolOptions {

inline constexpr std::string_view kKeyPrefix = "tool.options.";

// A field's own `remember`, or else true for choices, numbers and toggles.
bool isRemembered(const ToolField& field);

// The remembered values that still fit their fields (a stale choice is dropped).
std::map<std::string, ToolValue> load(const DefaultsStore& defaults, const ToolDescriptor& descriptor);
// Writes the remembered part of `values`; nothing when none of it has a value, or when the bytes
// are what is stored already.
void save(DefaultsStore& defaults, const ToolValues& values, const ToolDescriptor& descriptor);

}  // namespace ToolOptions
}  // namespace nimbril
