#include "app/tools/tool_result.h"

#include "app/base/text_trim.h"

namespace nimbril {

Result<ToolResult, DecodingError> decodeToolResult(const nlohmann::json& json) {
    if (!json.is_object()) return DecodingError::wrongType({}, ExpectedKind::Object);
    ToolResult result;
    const auto message = json.find("message");
    if (message == json.end()) return DecodingError::missingKey({PathKey::key("message")});
    if (!message->is_string()) return DecodingError::wrongType({PathKey::key("message")}, ExpectedKind::Text);
    result.message = message->get<std::string>();
    if (trimmedWhiteSpace(result.message).empty())
        return DecodingError::invalidData({PathKey::key("message")}, "the message is blank");
    if (const auto outputs = json.find("outputs"); outputs != json.end()) {
        if (!outputs->is_array()) return DecodingError::wrongType({PathKey::key("outputs")}, ExpectedKind::List);
        for (std::size_t i = 0; i < outputs->size(); ++i) {
            const nlohmann::json& path = (*outputs)[i];
            const std::vector<PathKey> where{PathKey::key("outputs"), PathKey::position(i)};
            if (!path.is_string()) return DecodingError::wrongType(where, ExpectedKind::Text);
            if (!path.get_ref<const std::string&>().starts_with('/'))
                return DecodingError::invalidData(where, "a path must begin with \"/\"");
            result.outputs.push_back(path.get<std::string>());
        }
    }
    if (const auto copied = json.find("copiedText"); copied != json.end() && !copied->is_null()) {
        if (!copied->is_string()) return DecodingError::wrongType({PathKey::key("copiedText")}, ExpectedKind::Text);
        result.copiedText = copied->get<std::string>();
    }
    return result;
}

}  // namespace nimbril
