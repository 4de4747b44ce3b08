#include "app/tools/tool_descriptor.h"

#include <set>

#include "app/base/text_trim.h"
#include "app/model/json_reader.h"

namespace nimbril {
namespace {

const std::string& nonBlankText(JsonReader& reader, const nlohmann::json& value) {
    const std::string& text = reader.text(value);
    if (trimmedWhiteSpace(text).empty()) reader.failData("must not be empty");
    return text;
}

std::string requiredNonBlank(JsonReader& reader, const nlohmann::json& object, std::string_view key) {
    return reader.required(
        object, key, [](JsonReader& r, const nlohmann::json& v) -> const std::string& { return nonBlankText(r, v); });
}

void checkFieldIds(JsonReader& reader, const nlohmann::json& descriptor) {
    const auto ids = reader.optionalList(descriptor, "fields", [](JsonReader& r, const nlohmann::json& field) {
        r.expectObject(field);
        return r.required(field, "id", [](JsonReader& rr, const nlohmann::json& v) -> const std::string& {
            return nonBlankText(rr, v);
        });
    });
    if (!ids) return;
    std::set<std::string> seen;
    for (const std::string& id : *ids) {
        if (seen.insert(id).second) continue;
        reader.push("fields");
        reader.failData("duplicate id \"" + id + "\"");
    }
}

}  // namespace

Result<ToolDescriptor, DecodingError> decodeToolDescriptor(const nlohmann::json& json) {
    return decodeWith(json, VeskDecoderSettings{}, [](JsonReader& reader, const nlohmann::json& value) {
        reader.expectObject(value);
        ToolDescriptor descriptor;
        descriptor.id = requiredNonBlank(reader, value, "id");
        if (descriptor.id.find('/') != std::string::npos) {
            reader.push("id");
            reader.failData("must not contain \"/\"");
        }
        descriptor.title = requiredNonBlank(reader, value, "title");
        descriptor.icon = requiredNonBlank(reader, value, "icon");
        descriptor.summary = reader.optionalText(value, "summary").value_or("");
        descriptor.category =
            reader.optionalEnum(value, "category", toolCategoryNamed).value_or(ToolCategory::everyday);
        checkFieldIds(reader, value);
        descriptor.json = value;
        return descriptor;
    });
}

}  // namespace nimbril
