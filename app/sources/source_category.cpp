#include "app/sources/source_category.h"

namespace nimbril {

std::string_view name(SourceCategory category) {
    switch (category) {
        case SourceCategory::Time:
            return "time";
        case SourceCategory::Media:
            return "media";
        case SourceCategory::Mac:
            return "mac";
        case SourceCategory::Developer:
            return "developer";
        case SourceCategory::Finance:
            return "finance";
        case SourceCategory::Productivity:
            return "productivity";
        case SourceCategory::Sports:
            return "sports";
        case SourceCategory::Other:
            return "other";
    }
    return "other";
}

std::string_view categoryTitle(SourceCategory category) {
    switch (category) {
        case SourceCategory::Time:
            return "Time";
        case SourceCategory::Media:
            return "Media";
        case SourceCategory::Mac:
            return "Computer";
        case SourceCategory::Developer:
            return "Developer";
        case SourceCategory::Finance:
            return "Finance";
        case SourceCategory::Productivity:
            return "Productivity";
        case SourceCategory::Sports:
            return "Sports";
        case SourceCategory::Other:
            return "Other";
    }
    return "Other";
}

std::optional<SourceCategory> sourceCategoryNamed(std::string_view text) {
    for (const SourceCategory category : allSourceCategories)
        if (name(category) == text) return category;
    return std::nullopt;
}

}  // namespace nimbril
