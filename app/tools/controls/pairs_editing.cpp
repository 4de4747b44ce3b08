#include "app/tools/controls/pairs_editing.h"

#include <algorithm>

namespace nimbril::PairsEditing {

std::vector<ToolPair> adding(std::vector<ToolPair> pairs) {
    pairs.push_back(ToolPair{});
    return pairs;
}

std::vector<ToolPair> removing(std::vector<ToolPair> pairs, const std::string& id) {
    std::erase_if(pairs, [&](const ToolPair& pair) { return pair.id == id; });
    return pairs;
}

std::vector<ToolPair> renaming(std::vector<ToolPair> pairs, const std::string& id, const std::string& name) {
    for (auto& pair : pairs) {
        if (pair.id == id) {
            pair.name = name;
        }
    }
    return pairs;
}

std::vector<ToolPair> revaluing(std::vector<ToolPair> pairs, const std::string& id, const std::string& value) {
    for (auto& pair : pairs) {
        if (pair.id == id) {
            pair.value = value;
        }
    }
    return pairs;
}

}  // namespace nimbril::PairsEditing
