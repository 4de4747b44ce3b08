#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nimbril::TaskListChoice {

// Which of the desktop's task lists the checklist follows, by the name set in its options.

struct List {
    std::string id;
    std::string title;
    friend bool operator==(const List&, const List&) = default;
};

// The list was not found; carries the name as set (empty when the default list is missing).
struct Missing {
    std::string name;
    friend bool operator==(const Missing&, const Missing&) = default;
};

// A name of only spaces and tabs (or none) takes the default list; otherwise the first list whose
// title is the name exactly, else the first whose title matches ignoring case.
std::variant<List, Missing> choose(const std::optional<std::string>& name, const std::vector<List>& lists,
                                   const std::optional<List>& defaultList);

}  // namespace nimbril::TaskListChoice
