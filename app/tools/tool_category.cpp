#include "app/tools/tool_category.h"

#include <array>

#include "app/base/enum_names.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 6> kNames = {"image", "video", "pdf", "developer", "design", "everyday"};
constexpr std::array<std::string_view, 6> kDisplayNames = {"Image", "Video", "PDF", "Developer", "Design", "Everyday"};

std::size_t indexOf(ToolCategory category) {
    const auto index = static_cast<std::size_t>(category);
    return index < kNames.size() ? index : kNames.size() - 1;
}

}  // namespace

std::string_view name(ToolCategory category) { return kNames[indexOf(category)]; }

std::optional<ToolCategory> toolCategoryNamed(std::string_view word) {
    return enumFromName<ToolCategory>(kNames, word);
}

std::string_view displayName(ToolCategory category) { return kDisplayNames[indexOf(category)]; }

}  // namespace nimbril
