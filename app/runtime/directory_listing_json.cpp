#include "app/runtime/directory_listing_json.h"

#include <algorithm>

#include "app/model/json_reader.h"
#include "app/runtime/extension_manifest_json.h"
#include "app/runtime/json_value.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;

const std::string& text(JsonReader& reader, const Json& value) { return reader.text(value); }

// A web address as the decoder of a URL takes it: not empty, no space or control character.
std::string address(JsonReader& reader, const Json& value) {
    const std::string& written = reader.text(value);
    const bool plain = std::none_of(written.begin(), written.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (written.empty() || !plain) reader.failData("Not a web address.");
    return written;
}

template <typename T>
void putIfPresent(nlohmann::ordered_json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

std::vector<DirectoryListing> readCatalog(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    reader.required(value, "version", [](JsonReader& r, const Json& v) { return r.integer(v); });
    return reader.requiredList(value, "extensions", readDirectoryListing);
}

}  // namespace

DirectoryListing readDirectoryListing(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    DirectoryListing listing;
    listing.id = reader.requiredText(value, "id");
    listing.title = reader.requiredText(value, "title");
    listing.author = reader.requiredText(value, "author");
    listing.repo = reader.requiredText(value, "repo");
    listing.description = reader.optionalText(value, "description");
    listing.categories = reader.optionalList(value, "categories", text);
    listing.icon = reader.optionalText(value, "icon");
    listing.version = reader.requiredText(value, "version");
    listing.file = reader.required(value, "file", address);
    listing.sha256 = reader.requiredText(value, "sha256");
    listing.size = reader.optionalInteger(value, "size");
    listing.permissions = reader.optional(value, "permissions", readPermissions);
    listing.tools = reader.optionalList(value, "tools", text);
    listing.updated = reader.optionalText(value, "updated");
    return listing;
}

nlohmann::ordered_json toJson(const DirectoryListing& listing) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = listing.id;
    json["title"] = listing.title;
    json["author"] = listing.author;
    json["repo"] = listing.repo;
    putIfPresent(json, "description", listing.description);
    putIfPresent(json, "categories", listing.categories);
    putIfPresent(json, "icon", listing.icon);
    json["version"] = listing.version;
    json["file"] = listing.file;
    json["sha256"] = listing.sha256;
    putIfPresent(json, "size", listing.size);
    if (listing.permissions) json["permissions"] = toJson(*listing.permissions);
    putIfPresent(json, "tools", listing.tools);
    putIfPresent(json, "updated", listing.updated);
    return json;
}

Result<std::vector<DirectoryListing>, DecodingError> decodeDirectoryCatalog(std::string_view bytes) {
    if (!jsonNestingWithinLimit(bytes)) return DecodingError::invalidData({}, "The data nests too deeply.");
    auto parsed = parseJson(bytes);
    if (!parsed.ok()) return parsed.error();
    return decodeWith(*parsed, VeskDecoderSettings{}, readCatalog);
}

}  // namespace nimbril
