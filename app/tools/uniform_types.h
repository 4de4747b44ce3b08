#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The uniform type identifiers the tools match files with: an own table from lower-cased
// file-name extensions to identifiers, and the tree they conform along (public.item above
// public.data and public.folder; public.data above image, movie, audio, PDF and text types).
namespace nimbril::UniformTypes {

// Whether the table knows the identifier.
bool isKnown(std::string_view identifier);

// The type of a file from its name's extension alone, as data: an unknown extension gives a type
// of its own that conforms to public.data (and public.item) only; a name without an extension
// gives none.
std::optional<std::string> typeOfFile(std::string_view fileNameOrPath);

// The first extension the table lists for the identifier ("jpg" for public.jpeg); none when it
// lists none.
std::optional<std::string> preferredExtension(std::string_view identifier);

// Whether `type` is `supertype` or lies below it. A type of an unknown extension conforms to
// itself, public.data and public.item.
bool conforms(std::string_view type, std::string_view supertype);

// The extensions of every file the types take, in table order, for an open panel's filter; empty
// (every file) when a type takes any data or is not in the table.
std::vector<std::string> extensionsOf(const std::vector<std::string>& types);

}  // namespace nimbril::UniformTypes
