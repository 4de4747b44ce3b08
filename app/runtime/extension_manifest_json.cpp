#include "app/runtime/extension_manifest_json.h"

#include "app/model/json_reader.h"
#include "app/runtime/preference_definition_json.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;

const std::string& text(JsonReader& reader, const Json& value) { return reader.text(value); }

std::optional<std::vector<std::string>> optionalTexts(JsonReader& reader, const Json& object, std::string_view key) {
    return reader.optionalList(object, key, text);
}

ExtensionManifest::Triggers readTriggers(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    ExtensionManifest::Triggers triggers;
    triggers.webhook = reader.optionalBool(value, "webhook");
    triggers.watch = optionalTexts(reader, value, "watch");
    return triggers;
}

std::map<std::string, OAuthProvider> readSignIns(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    std::map<std::string, OAuthProvider> signIns;
    for (const auto& [name, declaration] : value.get_ref<const Json::object_t&>()) {
        reader.push(name);
        signIns.emplace(name, readOAuthProvider(reader, declaration));
        reader.pop();
    }
    return signIns;
}

ServiceAccess readAccess(JsonReader& reader, const Json& value) {
    auto access = serviceAccessFromJson(value);
    if (!access.ok()) reader.failData(access.error());
    return std::move(access).value();
}

ExtensionManifest readManifest(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    ExtensionManifest manifest;
    manifest.id = reader.requiredText(value, "id");
    manifest.title = reader.requiredText(value, "title");
    manifest.description = reader.optionalText(value, "description");
    manifest.icon = reader.optionalText(value, "icon");
    manifest.color = reader.optionalText(value, "color");
    manifest.author = reader.optionalText(value, "author");
    manifest.categories = optionalTexts(reader, value, "categories");
    manifest.interval = reader.optionalText(value, "interval");
    manifest.triggers = reader.optional(value, "triggers", readTriggers);
    manifest.preferences = reader.optionalList(value, "preferences", readPreferenceDefinition);
    manifest.permissions = reader.optional(value, "permissions", readPermissions);
    manifest.oauth = reader.optional(value, "oauth", readSignIns);
    manifest.access = reader.optional(value, "access", readAccess);
    manifest.version = reader.optionalText(value, "version");
    return manifest;
}

template <typename T>
void putIfPresent(nlohmann::ordered_json& json, const char* key, const std::optional<T>& value) {
    if (value) json[key] = *value;
}

}  // namespace

ExtensionManifest::Permissions readPermissions(JsonReader& reader, const Json& value) {
    reader.expectObject(value);
    ExtensionManifest::Permissions permissions;
    permissions.network = optionalTexts(reader, value, "network");
    permissions.files = optionalTexts(reader, value, "files");
    permissions.exec = optionalTexts(reader, value, "exec");
    return permissions;
}

nlohmann::ordered_json toJson(const ExtensionManifest::Permissions& permissions) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    putIfPresent(out, "network", permissions.network);
    putIfPresent(out, "files", permissions.files);
    putIfPresent(out, "exec", permissions.exec);
    return out;
}

Result<ExtensionManifest, DecodingError> decodeManifestJson(const Json& json) {
    return decodeWith(json, VeskDecoderSettings{}, readManifest);
}

nlohmann::ordered_json toJson(const ExtensionManifest& manifest) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = manifest.id;
    json["title"] = manifest.title;
    putIfPresent(json, "description", manifest.description);
    putIfPresent(json, "icon", manifest.icon);
    putIfPresent(json, "color", manifest.color);
    putIfPresent(json, "author", manifest.author);
    putIfPresent(json, "categories", manifest.categories);
    putIfPresent(json, "interval", manifest.interval);
    if (const auto& triggers = manifest.triggers) {
        auto& out = json["triggers"] = nlohmann::ordered_json::object();
        putIfPresent(out, "webhook", triggers->webhook);
        putIfPresent(out, "watch", triggers->watch);
    }
    if (manifest.preferences) {
        auto& out = json["preferences"] = nlohmann::ordered_json::array();
        for (const auto& definition : *manifest.preferences) out.push_back(toJson(definition));
    }
    if (manifest.permissions) json["permissions"] = toJson(*manifest.permissions);
    if (manifest.oauth) {
        auto& out = json["oauth"] = nlohmann::ordered_json::object();
        for (const auto& [name, provider] : *manifest.oauth) out[name] = toJson(provider);
    }
    if (manifest.access) json["access"] = nlohmann::ordered_json(toJson(*manifest.access));
    putIfPresent(json, "version", manifest.version);
    return json;
}

}  // namespace nimbril
