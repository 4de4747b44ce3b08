#include "app/tools/tool_block.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 12> kBlockTypes{"status",    "text",   "code",     "table",
                                                       "image",     "files",  "color",    "heading",
                                                       "codeTable", "marked", "headline", "specimen"};

// A path key that must hold an absolute path.
Result<std::string, DecodingError> absolutePath(const nlohmann::json& value, std::vector<PathKey> path) {
    if (value.is_null()) return DecodingError::nullValue(std::move(path), ExpectedKind::Text);
    if (!value.is_string()) return DecodingError::wrongType(std::move(path), ExpectedKind::Text);
    std::string text = value.get<std::string>();
    if (!text.starts_with('/')) return DecodingError::invalidData(std::move(path), "a path must begin with \"/\"");
    return text;
}

// A file address written as the path it names; other addresses as they are.
std::string writtenPath(const std::string& url) {
    constexpr std::string_view kFileScheme = "file://";
    return url.starts_with(kFileScheme) ? url.substr(kFileScheme.size()) : url;
}

}  // namespace

nlohmann::json ToolBlock::json() const {
    if (const auto* image = std::get_if<Image>(&value))
        return nlohmann::json{{"type", "image"}, {"path", writtenPath(image->url)}};
    if (const auto* files = std::get_if<Files>(&value)) {
        nlohmann::json paths = nlohmann::json::array();
        for (const std::string& url : files->urls) paths.push_back(writtenPath(url));
        return nlohmann::json{{"type", "files"}, {"paths", std::move(paths)}};
    }
    return std::get<Other>(value).json;
}

Result<ToolBlock, DecodingError> decodeToolBlock(const nlohmann::json& json) {
    if (!json.is_object()) return DecodingError::wrongType({}, ExpectedKind::Object);
    const auto type = json.find("type");
    if (type == json.end()) return DecodingError::missingKey({PathKey::key("type")});
    if (!type->is_string()) return DecodingError::wrongType({PathKey::key("type")}, ExpectedKind::Text);
    const std::string name = type->get<std::string>();
    if (std::find(kBlockTypes.begin(), kBlockTypes.end(), name) == kBlockTypes.end())
        return DecodingError::notAMember({PathKey::key("type")}, name);
    if (name == "image") {
        const auto path = json.find("path");
        if (path == json.end()) return DecodingError::missingKey({PathKey::key("path")});
        auto read = absolutePath(*path, {PathKey::key("path")});
        if (!read.ok()) return read.error();
        return ToolBlock{ToolBlock::Image{std::move(read).value()}};
    }
    if (name == "files") {
        const auto paths = json.find("paths");
        if (paths == json.end()) return DecodingError::missingKey({PathKey::key("paths")});
        if (!paths->is_array()) return DecodingError::wrongType({PathKey::key("paths")}, ExpectedKind::List);
        ToolBlock::Files files;
        for (std::size_t i = 0; i < paths->size(); ++i) {
            auto read = absolutePath((*paths)[i], {PathKey::key("paths"), PathKey::position(i)});
            if (!read.ok()) return read.error();
            files.urls.push_back(std::move(read).value());
        }
        return ToolBlock{std::move(files)};
    }
    return ToolBlock{ToolBlock::Other{json}};
}

Result<std::vector<ToolBlock>, DecodingError> decodeToolBlocks(const nlohmann::json& json) {
    if (!json.is_array()) return DecodingError::wrongType({}, ExpectedKind::List);
    std::vector<ToolBlock> blocks;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto block = decodeToolBlock(json[i]);
        if (!block.ok()) return block.error().insideList(i);
        blocks.push_back(std::move(block).value());
    }
    return blocks;
}

}  // namespace nimbril
