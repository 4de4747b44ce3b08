#pragma once

#include <string>
#include <vector>

#include "app/model/clipboard_kind.h"
#include "app/tools/tool_category.h"
#include "app/tools/tool_field.h"

namespace nimbril {

// How a tool describes itself: who it is, how it is listed, its form and buttons, whether it runs
// as the person types and remembers its inputs, what it does with dropped files and which
// copied texts it is offered for. A plain value; lists compare in order.
struct ToolDescriptor {
    std::string id;
    std::string title;
    std::string icon;
    std::string summary;
    ToolCategory category = ToolCategory::everyday;
    std::vector<ToolField> fields;
    std::vector<ToolActionSpec> actions;
    bool live = false;
    bool remembersInputs = true;
    std::vector<ToolDropAction> dropActions;
    std::vector<ClipboardKind> clipboardKinds;

    // The types of every file field, field by field, duplicates kept.
    std::vector<std::string> acceptedFileTypes() const;
    const ToolField* field(const std::string& id) const;

    friend bool operator==(const ToolDescriptor&, const ToolDescriptor&) = default;
};

}  // namespace nimbril
