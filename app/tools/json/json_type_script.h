#pragma once

#include "app/tools/json/json_node.h"

#include <string>
#include <string_view>

// TypeScript declarations for one sample JSON document: an interface for every distinct object
// shape (items of an array merged, so members missing from some items become optional and
// differing types become unions) and a type for a root that is not an object.
namespace nimbril::JSONTypeScript {

// The declarations, root first and nested shapes breadth-first, one empty line between them.
std::string interfaces(const JSONNode& document, std::string_view rootName);

// "user_id" → "UserId", "2fa" → "The2fa", "---" → "Item".
std::string typeNameFromKey(std::string_view key);

// The name for one element of a list: "Categories" → "Category", "Status" → "StatusItem".
std::string singular(std::string_view name);

// The key as a property of a declaration: bare when it is an identifier, else a string literal.
std::string propertyName(std::string_view key);

}  // namespace nimbril::JSONTypeScript
