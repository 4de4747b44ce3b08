#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace nimbril {

// Reads one JSON document exactly as `nlohmann::json::parse(text, nullptr, false)` does: the same
// values of the same number types, and a discarded value for text that is not JSON. Plain
// documents (the cards posted to the local API) take a direct path several times quicker than
// the library's reader; whatever that path does not handle plainly (a byte-order mark, a
// repeated key, a number beyond 64 bits, deep nesting, any fault) is read by the library itself.
// With a nesting limit, text whose arrays and objects nest deeper (`jsonNestingWithinLimit`) is
// refused as not JSON without being read.
nlohmann::json parseJSONText(std::string_view text, std::optional<int> nestingLimit = std::nullopt);

}  // namespace nimbril
