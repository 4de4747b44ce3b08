#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"
#include "app/model/json_reader.h"
#include "app/tools/tool_block.h"
#include "app/tools/tool_descriptor.h"
#include "app/tools/tool_result.h"
#include "app/tools/tool_values.h"

// The tool JSON that extensions send and receive: tool declarations, form values, output blocks
// and drop results. Decoding is strict and stops at the first broken rule with an error at the
// path of the bad key ("fields[2].default"); keys it does not know are ignored. `settings.now` is
// the moment a pair's date is told relative to.
namespace nimbril {

Result<ToolDescriptor, DecodingError> decodeToolDescriptor(const nlohmann::json& json,
                                                           const VeskDecoderSettings& settings = {});
Result<ToolValue, DecodingError> decodeToolValue(const nlohmann::json& json, const VeskDecoderSettings& settings = {});
Result<ToolPair, DecodingError> decodeToolPair(const nlohmann::json& json, const VeskDecoderSettings& settings = {});
Result<ToolBlock, DecodingError> decodeToolBlock(const nlohmann::json& json, const VeskDecoderSettings& settings = {});
// Every block of a list; one that does not read fails the whole list.
Result<std::vector<ToolBlock>, DecodingError> decodeToolBlocks(const nlohmann::json& json,
                                                               const VeskDecoderSettings& settings = {});
// A decoded result is always positive: an extension reports a failed drop by failing instead.
Result<ToolResult, DecodingError> decodeToolResult(const nlohmann::json& json);

// The readers on their own, for documents that hold these records inside their own.
ToolDescriptor readToolDescriptor(JsonReader& reader, const nlohmann::json& json);
ToolValue readToolValue(JsonReader& reader, const nlohmann::json& json);
ToolPair readToolPair(JsonReader& reader, const nlohmann::json& json);
ToolBlock readToolBlock(JsonReader& reader, const nlohmann::json& json);

// Written back: every descriptor key, block objects with "type" first, file addresses as paths.
nlohmann::ordered_json toJson(const ToolDescriptor& descriptor);
nlohmann::ordered_json toJson(const ToolField& field);
nlohmann::ordered_json toJson(const ToolActionSpec& action);
nlohmann::ordered_json toJson(const ToolDropAction& action);
nlohmann::ordered_json toJson(const ToolCondition& condition);
nlohmann::ordered_json toJson(const ToolPair& pair);
nlohmann::ordered_json toJson(const ToolBlock& block);
nlohmann::ordered_json toJson(const ToolResult& result);
// Bare values: text and choice as strings, files as an array of paths.
nlohmann::json toJson(const ToolValue& value);
// Field id to bare value; a field without a value has no key.
nlohmann::json toJson(const ToolValues& values);

// A file address written as the path it names (anything else as it stands), and a path made
// into a file address.
std::string pathOfFileURL(const std::string& url);
std::string fileURLOfPath(const std::string& path);

}  // namespace nimbril
