#include <set>

#include "app/base/file_url.h"
#include "app/base/text_trim.h"
#include "app/base/web_address.h"
#include "app/design/formatting.h"
#include "app/model/typed_value.h"
#include "app/tools/tool_coding.h"
#include "app/tools/tool_coding_rules.h"
#include "app/tools/tool_formatting.h"

namespace nimbril {
namespace ToolCodingRules {

std::string nonEmpty(JsonReader& reader, const nlohmann::json& object, std::string_view key) {
    return reader.required(object, key, [](JsonReader& r, const nlohmann::json& value) {
        std::string text = r.text(value);
        if (trimmedWhiteSpace(text).empty()) r.failData("must not be empty");
        return text;
    });
}

void requireUnique(JsonReader& reader, const std::vector<std::string>& ids, std::string_view key) {
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        if (seen.insert(id).second) continue;
        reader.push(key);
        reader.failData("duplicate id \"" + id + "\"");
    }
}

std::vector<std::string> strings(JsonReader& reader, const nlohmann::json& list) {
    return reader.elements(list, [](JsonReader& r, const nlohmann::json& v) { return r.text(v); });
}

std::vector<std::string> fileURLs(JsonReader& reader, const nlohmann::json& object, std::string_view key) {
    return reader.required(object, key, [](JsonReader& r, const nlohmann::json& list) {
        std::vector<std::string> urls;
        for (const std::string& path : strings(r, list)) {
            if (!path.starts_with('/')) r.failData("must be absolute paths");
            urls.push_back(fileURLOfPath(path));
        }
        return urls;
    });
}

}  // namespace ToolCodingRules

namespace {

constexpr std::string_view kValueForms = "expected a string, number, boolean, absolute paths, or {name, value} pairs";

// An array of pair objects, or none when any element is not one.
std::optional<std::vector<ToolPair>> pairsOf(const nlohmann::json& list, const VeskDecoderSettings& settings) {
    auto read = decodeWith(list, settings, [](JsonReader& r, const nlohmann::json& v) {
        return r.elements(v, [](JsonReader& rr, const nlohmann::json& e) { return readToolPair(rr, e); });
    });
    if (!read.ok()) return std::nullopt;
    return std::move(read).value();
}

std::string pairText(const TypedValue& value, double now) {
    if (const auto* date = value.as<TypedValue::Date>()) return ToolFormatting::relative(date->value, now);
    return Formatting::string(value, Formatting::Density::regular, {}, now);
}

}  // namespace

std::string pathOfFileURL(const std::string& url) {
    if (const auto path = localPathOf(url)) return path->string();
    return url;
}

std::string fileURLOfPath(const std::string& path) { return fileAddressOf(std::filesystem::path(path)); }

ToolValue readToolValue(JsonReader& reader, const nlohmann::json& json) {
    if (json.is_boolean()) return ToolValue::flag(json.get<bool>());
    if (json.is_number()) return ToolValue::number(json.get<double>());
    if (json.is_string()) return ToolValue::text(json.get<std::string>());
    if (json.is_array()) {
        if (auto pairs = pairsOf(json, reader.settings())) return ToolValue::pairs(std::move(*pairs));
        std::vector<std::string> urls;
        for (const nlohmann::json& element : json) {
            if (!element.is_string() || !element.get_ref<const std::string&>().starts_with('/'))
                reader.failData(std::string(kValueForms));
            urls.push_back(fileURLOfPath(element.get<std::string>()));
        }
        return ToolValue::files(std::move(urls));
    }
    reader.failData(std::string(kValueForms));
}

ToolPair readToolPair(JsonReader& reader, const nlohmann::json& json) {
    reader.expectObject(json);
    ToolPair pair;
    pair.name = reader.requiredText(json, "name");
    const double now = reader.settings().now;
    pair.value = reader.required(
        json, "value", [now](JsonReader& r, const nlohmann::json& v) { return pairText(readTypedValue(r, v), now); });
    pair.tone = reader.optionalEnum(json, "tone", toneFromName);
    pair.url = reader.optional(json, "url", [](JsonReader& r, const nlohmann::json& v) {
        std::string url = r.text(v);
        if (!parseWebAddress(url)) r.failData("must be an http(s) URL");
        return url;
    });
    return pair;
}

Result<ToolValue, DecodingError> decodeToolValue(const nlohmann::json& json, const VeskDecoderSettings& settings) {
    return decodeWith(json, settings, readToolValue);
}

Result<ToolPair, DecodingError> decodeToolPair(const nlohmann::json& json, const VeskDecoderSettings& settings) {
    return decodeWith(json, settings, readToolPair);
}

nlohmann::ordered_json toJson(const ToolPair& pair) {
    nlohmann::ordered_json json{{"name", pair.name}, {"value", pair.value}};
    if (pair.url) json["url"] = *pair.url;
    if (pair.tone) json["tone"] = std::string(rawValue(*pair.tone));
    return json;
}

nlohmann::json toJson(const ToolValue& value) {
    if (const auto* text = value.as<ToolValue::Text>()) return text->text.str();
    if (const auto* choice = value.as<ToolValue::Choice>()) return choice->option;
    if (const auto* number = value.as<double>()) return *number;
    if (const auto* flag = value.as<bool>()) return *flag;
    if (const auto* files = value.as<ToolValue::Files>()) {
        nlohmann::json paths = nlohmann::json::array();
        for (const std::string& url : files->urls) paths.push_back(pathOfFileURL(url));
        return paths;
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const ToolPair& pair : value.as<ToolValue::Pairs>()->pairs) rows.push_back(nlohmann::json(toJson(pair)));
    return rows;
}

nlohmann::json toJson(const ToolValues& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [id, value] : values.values) object[id] = toJson(value);
    return object;
}

}  // namespace nimbril
