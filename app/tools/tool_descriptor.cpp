#include "app/tools/tool_descriptor.h"

namespace nimbril {

std::vector<std::string> ToolDescriptor::acceptedFileTypes() const {
    std::vector<std::string> types;
    for (const ToolField& field : fields)
        if (const auto* file = field.kind.as<ToolFieldKind::File>())
            types.insert(types.end(), file->types.begin(), file->types.end());
    return types;
}

const ToolField* ToolDescriptor::field(const std::string& id) const {
    for (const ToolField& field : fields)
        if (field.id == id) return &field;
    return nullptr;
}

}  // namespace nimbril
