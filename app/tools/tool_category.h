#pragma once

#include <optional>
#include <string_view>

namespace nimbril {

// The group under which a tool is listed, in listing order.
enum class ToolCategory { image, video, pdf, developer, design, everyday };

// The JSON word of a category ("image", …) and the category a word names exactly.
std::string_view name(ToolCategory category);
std::optional<ToolCategory> toolCategoryNamed(std::string_view word);

// What the category is called on screen: "Image", "Video", "PDF", "Developer", "Design",
// "Everyday".
std::string_view displayName(ToolCategory category);

}  // namespace nimbril
