#include <type_traits>

#include "app/tools/tool_coding.h"
#include "app/tools/tool_coding_rules.h"
#include "app/tools/tool_formatting.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;
using namespace ToolCodingRules;

std::string hexColor(JsonReader& reader, const Json& json, std::string_view key, const std::string& message) {
    return reader.required(json, key, [&message](JsonReader& r, const Json& v) {
        std::string hex = r.text(v);
        if (!ToolFormatting::isHexColor(hex)) r.failData(message);
        return hex;
    });
}

std::vector<ToolPair> rows(JsonReader& reader, const Json& json) {
    return reader.requiredList(json, "rows", readToolPair);
}

ToolRange readRange(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    return ToolRange{reader.required(json, "location", [](JsonReader& r, const Json& v) { return r.integer(v); }),
                     reader.required(json, "length", [](JsonReader& r, const Json& v) { return r.integer(v); })};
}

Ordered pairList(const std::vector<ToolPair>& pairs) {
    Ordered list = Ordered::array();
    for (const ToolPair& pair : pairs) list.push_back(toJson(pair));
    return list;
}

Ordered paths(const std::vector<std::string>& urls) {
    Ordered list = Ordered::array();
    for (const std::string& url : urls) list.push_back(pathOfFileURL(url));
    return list;
}

}  // namespace

ToolBlock readToolBlock(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    const std::string type = reader.requiredText(json, "type");
    if (type == "status")
        return {ToolBlock::Status{reader.requiredText(json, "text"),
                                  reader.optionalEnum(json, "tone", toneFromName).value_or(Tone::Neutral)}};
    if (type == "text") return {ToolBlock::Text{reader.requiredText(json, "value")}};
    if (type == "code")
        return {ToolBlock::Code{reader.requiredText(json, "text"), reader.optionalText(json, "language")}};
    if (type == "table") return {ToolBlock::Table{rows(reader, json)}};
    if (type == "files") return {ToolBlock::Files{fileURLs(reader, json, "paths")}};
    if (type == "image") {
        return {ToolBlock::Image{reader.required(json, "path", [](JsonReader& r, const Json& v) {
            const std::string& path = r.text(v);
            if (!path.starts_with('/')) r.failData("must be an absolute path");
            return fileURLOfPath(path);
        })}};
    }
    if (type == "color") return {ToolBlock::Color{hexColor(reader, json, "hex", "must be a hex color like #7C3AED")}};
    if (type == "heading") return {ToolBlock::Heading{reader.requiredText(json, "text")}};
    if (type == "codeTable") return {ToolBlock::CodeTable{rows(reader, json)}};
    if (type == "marked")
        return {ToolBlock::Marked{reader.requiredText(json, "text"),
                                  reader.optionalList(json, "ranges", readRange).value_or(std::vector<ToolRange>{})}};
    if (type == "headline")
        return {ToolBlock::Headline{reader.requiredText(json, "text"), reader.optionalText(json, "detail")}};
    if (type == "specimen") {
        std::string foreground = hexColor(reader, json, "foreground", "must be a hex color like #7C3AED");
        std::string background = hexColor(reader, json, "background", "must be a hex color like #FFFFFF");
        return {ToolBlock::Specimen{std::move(foreground), std::move(background)}};
    }
    reader.push("type");
    reader.failData("unknown block type \"" + type + "\"");
}

Result<ToolBlock, DecodingError> decodeToolBlock(const Json& json, const VeskDecoderSettings& settings) {
    return decodeWith(json, settings, readToolBlock);
}

Result<std::vector<ToolBlock>, DecodingError> decodeToolBlocks(const Json& json, const VeskDecoderSettings& settings) {
    return decodeWith(json, settings,
                      [](JsonReader& reader, const Json& list) { return reader.elements(list, readToolBlock); });
}

Result<ToolResult, DecodingError> decodeToolResult(const Json& json) {
    return decodeWith(json, VeskDecoderSettings{}, [](JsonReader& reader, const Json& value) {
        reader.expectObject(value);
        ToolResult result;
        result.message = nonEmpty(reader, value, "message");
        if (value.contains("outputs")) result.outputs = fileURLs(reader, value, "outputs");
        result.copiedText = reader.optionalText(value, "copiedText");
        result.tone = Tone::Positive;
        return result;
    });
}

Ordered toJson(const ToolBlock& block) {
    Ordered json;
    std::visit(
        [&json](const auto& b) {
            using B = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<B, ToolBlock::Status>) {
                json["type"] = "status";
                json["text"] = b.text;
                json["tone"] = std::string(rawValue(b.tone));
            } else if constexpr (std::is_same_v<B, ToolBlock::Text>) {
                json["type"] = "text";
                json["value"] = b.text;
            } else if constexpr (std::is_same_v<B, ToolBlock::Code>) {
                json["type"] = "code";
                json["text"] = b.text;
                if (b.language) json["language"] = *b.language;
            } else if constexpr (std::is_same_v<B, ToolBlock::Table>) {
                json["type"] = "table";
                json["rows"] = pairList(b.rows);
            } else if constexpr (std::is_same_v<B, ToolBlock::Image>) {
                json["type"] = "image";
                json["path"] = pathOfFileURL(b.url);
            } else if constexpr (std::is_same_v<B, ToolBlock::Files>) {
                json["type"] = "files";
                json["paths"] = paths(b.urls);
            } else if constexpr (std::is_same_v<B, ToolBlock::Color>) {
                json["type"] = "color";
                json["hex"] = b.hex;
            } else if constexpr (std::is_same_v<B, ToolBlock::Heading>) {
                json["type"] = "heading";
                json["text"] = b.text;
            } else if constexpr (std::is_same_v<B, ToolBlock::CodeTable>) {
                json["type"] = "codeTable";
                json["rows"] = pairList(b.rows);
            } else if constexpr (std::is_same_v<B, ToolBlock::Marked>) {
                json["type"] = "marked";
                json["text"] = b.text;
                Ordered ranges = Ordered::array();
                for (const ToolRange& range : b.ranges)
                    ranges.push_back({{"location", range.location}, {"length", range.length}});
                json["ranges"] = std::move(ranges);
            } else if constexpr (std::is_same_v<B, ToolBlock::Headline>) {
                json["type"] = "headline";
                json["text"] = b.text;
                if (b.detail) json["detail"] = *b.detail;
            } else {
                json["type"] = "specimen";
                json["foreground"] = b.foreground;
                json["background"] = b.background;
            }
        },
        block.value);
    return json;
}

Ordered toJson(const ToolResult& result) {
    Ordered json{{"message", result.message}, {"outputs", paths(result.outputs)}};
    if (result.copiedText) json["copiedText"] = *result.copiedText;
    return json;
}

}  // namespace nimbril
