#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/design/tone.h"

namespace nimbril {

// One row of a table block or of a pairs field. `value` is already display text. Every pair
// gets a fresh id when it is made (rows keep their identity in lists); equality ignores it, so
// two pairs made from the same data are equal.
struct ToolPair {
    std::string name;
    std::string value;
    std::optional<std::string> url;
    std::optional<Tone> tone;
    std::string id = freshID();

    static std::string freshID();

    friend bool operator==(const ToolPair& a, const ToolPair& b) {
        return a.name == b.name && a.value == b.value && a.url == b.url && a.tone == b.tone;
    }
};

// A highlighted stretch of a marked block's text, in UTF-16 code units. Not checked against the
// text: the view skips a range that does not fit.
struct ToolRange {
    std::int64_t location = 0;
    std::int64_t length = 0;

    friend bool operator==(const ToolRange&, const ToolRange&) = default;
};

}  // namespace nimbril
