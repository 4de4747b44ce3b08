#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The catalog group a built-in source is listed under. Stored as its case name.
enum class SourceCategory { Time, Media, Mac, Developer, Finance, Productivity, Sports, Other };

inline constexpr std::array allSourceCategories{
    SourceCategory::Time,    SourceCategory::Media,        SourceCategory::Mac,    SourceCategory::Developer,
    SourceCategory::Finance, SourceCategory::Productivity, SourceCategory::Sports, SourceCategory::Other};

std::string_view name(SourceCategory category);
// The category's title where the person reads it, in the notch's catalog and the settings alike.
// The computer's own sources read "Computer" on Linux.
std::string_view categoryTitle(SourceCategory category);
// The case a stored text names, compared exactly; none for any other text.
std::optional<SourceCategory> sourceCategoryNamed(std::string_view text);

}  // namespace nimbril
