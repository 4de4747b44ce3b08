#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The keycaps that spell a hot key as a person reads it ("Super+Ctrl+B"): one cap per modifier
// name, then one per character of the key's name, so "Shift+Space" is Shift, S, p, a, c, e.
// A key named "+" stays a key ("Ctrl++" is Ctrl, +). Characters are whole UTF-8 sequences; a
// broken sequence becomes one cap per stray byte's replacement, never a split character. An
// empty text gives no caps.
std::vector<std::string> keycapLabels(std::string_view hotKeyText);

}  // namespace nimbril
