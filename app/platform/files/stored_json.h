#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/base/result.h"

namespace nimbril {

// Why the text of a kept JSON file gives no document: the reader's own sentence, or that it
// nests too deeply.
struct UnreadableJSON {
    std::string reason;
    friend bool operator==(const UnreadableJSON&, const UnreadableJSON&) = default;
};

// The document of a JSON file that the application reads and writes back: its settings, its
// layout, the sources' files and saved states. Text whose arrays and objects nest deeper than
// the one limit for JSON from outside (`kMaxJSONNesting`) is refused before it is parsed, so no
// later copy or write of what was read can recurse past the stack; numbers beyond a double's
// range are refused as the reader refuses them.
Result<nlohmann::json, UnreadableJSON> parseStoredJSON(std::string_view text);

}  // namespace nimbril
