#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/base/result.h"
#include "app/model/decoding_error.h"
#include "app/tools/tool_category.h"

namespace nimbril {

// A tool as its declaration describes it, in the tool JSON form. The identity, title and listing
// are read out; the declaration itself is kept whole for the forms that draw it.
struct ToolDescriptor {
    std::string id;
    std::string title;
    std::string icon;
    std::string summary;
    ToolCategory category = ToolCategory::everyday;
    nlohmann::json json;

    friend bool operator==(const ToolDescriptor&, const ToolDescriptor&) = default;
};

// Reads one tool declaration. It fails when "id", "title" or "icon" is missing, not a text or
// blank, when the id holds a "/" (extension tools are named "<extension id>/<id>"), when
// "category" is not one of the category words, or when "fields" repeats an id; the error names
// the key. "summary" defaults to empty and "category" to everyday.
Result<ToolDescriptor, DecodingError> decodeToolDescriptor(const nlohmann::json& json);

}  // namespace nimbril
