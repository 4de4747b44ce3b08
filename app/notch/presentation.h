#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// What the notch shows. Only a peek carries values: the card that drops out of the closed
// notch and, optionally, a second card shown next to it; other presentations carry none.
struct Presentation {
    enum class Kind { peek, hidden, tucked, compact, expanded, editing, firstRun };

    Kind kind = Kind::hidden;
    std::string veskID;                    // peek only
    std::optional<std::string> alongside;  // peek only

    static Presentation of(Kind kind) { return {kind, {}, std::nullopt}; }
    static Presentation peek(std::string veskID, std::optional<std::string> alongside = std::nullopt) {
        return {Kind::peek, std::move(veskID), std::move(alongside)};
    }

    friend bool operator==(const Presentation&, const Presentation&) = default;
};

std::string_view name(Presentation::Kind kind);

}  // namespace nimbril
