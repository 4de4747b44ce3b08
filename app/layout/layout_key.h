#pragma once

#include <string>
#include <string_view>

namespace nimbril {

// A layout key names a whole source (its id) or one card ("<source id>/<card>"). These helpers
// are the one reading of that shape; keys are compared exactly, case-sensitively.

// True when `key` equals `source` or begins with `source` followed by "/".
bool keyBelongsToSource(std::string_view key, std::string_view source);

// True when `key` begins with `source` followed by "/": a key of one card of that source.
bool isCardKeyOf(std::string_view key, std::string_view source);

// The key's source part: its first piece when split at "/" at most once with empty pieces left
// out, so leading slashes are skipped; a key without "/" (or made only of slashes) is its own
// source part.
std::string_view sourcePart(std::string_view key);

// The key's card part: the last piece of the same split, so "a/b/c" gives "b/c" and "a/" gives
// "a"; a key without "/" (or made only of slashes) is its own card part.
std::string_view keyPart(std::string_view key);

// The source id of a card-level key: present only when the key, split at "/" at most once with
// empty pieces left out, has exactly two pieces ("a/b/c" gives "a"; "a", "a/" and "/a" give none).
bool cardLevelSource(std::string_view key, std::string_view& source);

}  // namespace nimbril
