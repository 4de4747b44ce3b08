#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbril {

// Unicode rules of the card model over UTF-8 text: "characters" are extended grapheme
// clusters, and two texts are the same when they are canonically equivalent.

bool isAscii(std::string_view text);

// The number of user-perceived characters.
std::size_t characterCount(std::string_view text);

// The first `count` characters; the text itself (not a copy) when it is no longer than that.
std::string prefixCharacters(std::string text, std::size_t count);

// Canonical Unicode equivalence ("é" as one scalar equals "e" and a combining accent).
bool sameText(std::string_view a, std::string_view b);
// The canonically composed form (NFC), so that equivalent texts compare and sort alike; text
// that is not UTF-8 comes back unchanged.
std::string canonicallyComposed(std::string_view text);

// Unicode lower case, for matching typed queries.
std::string lowercased(std::string_view text);

// Unicode upper case, for abbreviations made from names.
std::string uppercased(std::string_view text);

// A control or format scalar (general categories Cc and Cf).
bool isControlScalar(char32_t scalar);
// A letter, mark or digit of any script (general categories L*, M* and N*).
bool isAlphanumericScalar(char32_t scalar);

// Calls `visit(cluster)` for each extended grapheme cluster of `text`, in order.
template <typename Visit>
void forEachCharacter(std::string_view text, Visit&& visit);

namespace detail {
// Calls sink with the byte offset of the end of each cluster of `text`.
void characterBoundaries(std::string_view text, void (*sink)(void*, std::size_t), void* context);
}  // namespace detail

template <typename Visit>
void forEachCharacter(std::string_view text, Visit&& visit) {
    struct State {
        std::string_view text;
        Visit* visit;
        std::size_t last = 0;
    } state{text, &visit};
    detail::characterBoundaries(
        text,
        [](void* context, std::size_t boundary) {
            auto* s = static_cast<State*>(context);
            if (boundary > s->last) (*s->visit)(s->text.substr(s->last, boundary - s->last));
            s->last = boundary;
        },
        &state);
}

}  // namespace nimbril
