#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/checklist_content.h"

namespace nimbril::testing {

inline ChecklistItem openItem(std::string id, std::optional<std::string> subtitle = std::nullopt) {
    return {id, "Item " + id, std::nullopt, std::move(subtitle)};
}

inline ChecklistItem doneItem(std::string id) { return {id, "Item " + id, true, std::nullopt}; }

inline std::vector<std::string> idsOf(const std::vector<ChecklistItem>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

inline ChecklistContent checklistOf(std::vector<ChecklistItem> items, bool editable = true) {
    ChecklistContent content;
    content.items = std::move(items);
    content.editable = editable;
    content.addable = true;
    return content;
}

}  // namespace nimbril::testing
