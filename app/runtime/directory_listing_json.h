#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"
#include "app/model/json_reader.h"
#include "app/system/directory_listing.h"

namespace nimbril {

// Reads one listing strictly: a missing required key or any value of the wrong type fails it.
DirectoryListing readDirectoryListing(JsonReader& reader, const nlohmann::json& value);
// The listing's JSON form; absent fields are left out.
nlohmann::ordered_json toJson(const DirectoryListing& listing);

// The listings of a catalog file: an object with an integer "version" and the "extensions"
// array. One bad listing fails the whole file.
Result<std::vector<DirectoryListing>, DecodingError> decodeDirectoryCatalog(std::string_view bytes);

}  // namespace nimbril
