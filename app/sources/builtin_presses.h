#pragma once

#include <string>

namespace nimbril {

class SourceContext;

// The presses whose handling the table of built-in sources fixes for the battery source: they
// open system places through the context's destinations and nothing else.
namespace BuiltinPresses {

// "settings" opens the power settings; other ids do nothing.
void battery(SourceContext& context, const std::string& actionID);

}  // namespace BuiltinPresses
}  // namespace nimbril
