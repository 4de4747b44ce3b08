#pragma once

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"
#include "app/model/json_reader.h"
#include "app/runtime/extension_manifest.h"

namespace nimbril {

// Reads a manifest from the "nimbril" object of a package.json. Strict: a required key that is
// missing or null, or any key of another JSON type than its field's, fails the whole manifest;
// unknown keys are ignored at every level. The error names the path of the bad key. The id
// rules are not checked here.
Result<ExtensionManifest, DecodingError> decodeManifestJson(const nlohmann::json& json);

// A `permissions` object, read as strictly; the directory's listings carry the same record.
ExtensionManifest::Permissions readPermissions(JsonReader& reader, const nlohmann::json& value);
nlohmann::ordered_json toJson(const ExtensionManifest::Permissions& permissions);

// The manifest's JSON form, as the runtime receives it: keys in field order, absent fields
// left out, option values bare.
nlohmann::ordered_json toJson(const ExtensionManifest& manifest);

}  // namespace nimbril
