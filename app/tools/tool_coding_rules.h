#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/model/json_reader.h"

// The rules the tool JSON readers share. Internal to the tool coding.
namespace nimbril::ToolCodingRules {

// A required string that is not blank (white space and line breaks only); kept as sent.
std::string nonEmpty(JsonReader& reader, const nlohmann::json& object, std::string_view key);
// Fails at `key` on the first id already seen.
void requireUnique(JsonReader& reader, const std::vector<std::string>& ids, std::string_view key);
// An array of absolute paths made into file addresses; a relative one fails at the array.
std::vector<std::string> fileURLs(JsonReader& reader, const nlohmann::json& object, std::string_view key);
std::vector<std::string> strings(JsonReader& reader, const nlohmann::json& list);

}  // namespace nimbril::ToolCodingRules
