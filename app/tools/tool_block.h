#pragma once

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"
#include "app/tools/tool_input.h"

namespace nimbril {

// One block of a tool's output. Only the blocks that name files are read into fields, so the
// files a tool may show can be checked; every other block is kept as its JSON form.
struct ToolBlock {
    // A file address: an absolute path or a "file://" address, anything else as given.
    struct Image {
        std::string url;
        friend bool operator==(const Image&, const Image&) = default;
    };
    using Files = ToolInput::Files;
    struct Other {
        nlohmann::json json;
        friend bool operator==(const Other&, const Other&) = default;
    };

    std::variant<Image, Files, Other> value;

    // The block object form: "type" first, file addresses as paths.
    nlohmann::json json() const;

    friend bool operator==(const ToolBlock&, const ToolBlock&) = default;
};

// Reads one block object. "type" must name a block kind; an image needs a "path" and a files
// block "paths" that begin with "/".
Result<ToolBlock, DecodingError> decodeToolBlock(const nlohmann::json& json);
// Reads every block of a list; one that does not read fails the whole list.
Result<std::vector<ToolBlock>, DecodingError> decodeToolBlocks(const nlohmann::json& json);

}  // namespace nimbril
