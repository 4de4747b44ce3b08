#include "app/tools/tool_options.h"

#include "app/platform/defaults/defaults_store.h"
#include "app/platform/files/stored_json.h"
#include "app/tools/tool_coding.h"

namespace nimbril::ToolOptions {
namespace {

std::string keyOf(const ToolDescriptor& descriptor) { return std::string(kKeyPrefix) + descriptor.id; }

bool namesOption(const ToolFieldKind::Choice& choice, const std::string& id) {
    for (const ToolOption& option : choice.options)
        if (option.id == id) return true;
    return false;
}

}  // namespace

bool isRemembered(const ToolField& field) {
    if (field.remember) return *field.remember;
    return field.kind.is<ToolFieldKind::Choice>() || field.kind.is<ToolFieldKind::Number>() ||
           field.kind.is<ToolFieldKind::Toggle>();
}

std::map<std::string, ToolValue> load(const DefaultsStore& defaults, const ToolDescriptor& descriptor) {
    std::map<std::string, ToolValue> loaded;
    const std::optional<DefaultsData> data = defaults.dataValue(keyOf(descriptor));
    if (!data) return loaded;
    const auto parsed = parseStoredJSON(data->bytes);
    if (!parsed.ok() || !parsed->is_object()) return loaded;
    const nlohmann::json& object = *parsed;
    std::map<std::string, ToolValue> stored;
    for (const auto& [id, json] : object.items()) {
        auto value = decodeToolValue(json);
        // One malformed entry makes the whole entry unreadable.
        if (!value.ok()) return loaded;
        stored.emplace(id, std::move(value).value());
    }
    for (const ToolField& field : descriptor.fields) {
        if (!isRemembered(field)) continue;
        const auto found = stored.find(field.id);
        if (found == stored.end()) continue;
        std::optional<ToolValue> fitted = found->second.coerced(field.kind);
        if (!fitted) continue;
        if (const auto* choice = field.kind.as<ToolFieldKind::Choice>();
            choice && !namesOption(*choice, fitted->as<ToolValue::Choice>()->option))
            continue;
        loaded.insert_or_assign(field.id, std::move(*fitted));
    }
    return loaded;
}

void save(DefaultsStore& defaults, const ToolValues& values, const ToolDescriptor& descriptor) {
    ToolValues remembered;
    for (const ToolField& field : descriptor.fields)
        if (isRemembered(field))
            if (const ToolValue* value = values.find(field.id)) remembered.values.insert_or_assign(field.id, *value);
    if (remembered.values.empty()) return;
    // nlohmann's objects keep their keys sorted; text that is not UTF-8 cannot be written.
    DefaultsData data;
    try {
        data.bytes = toJson(remembered).dump();
    } catch (const nlohmann::json::exception&) {
        return;
    }
    if (defaults.dataValue(keyOf(descriptor)) == data) return;
    defaults.set(keyOf(descriptor), std::move(data));
}

}  // namespace nimbril::ToolOptions
