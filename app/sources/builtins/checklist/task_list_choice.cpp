#include "app/sources/builtins/checklist/task_list_choice.h"

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"

namespace nimbril::TaskListChoice {

std::variant<List, Missing> choose(const std::optional<std::string>& name, const std::vector<List>& lists,
                                   const std::optional<List>& defaultList) {
    const std::string wanted(trimmedBlanks(name.value_or("")));
    if (wanted.empty()) {
        if (defaultList) return *defaultList;
        return Missing{name.value_or("")};
    }
    for (const auto& list : lists)
        if (list.title == wanted) return list;
    const std::string folded = lowercased(wanted);
    for (const auto& list : lists)
        if (lowercased(list.title) == folded) return list;
    return Missing{*name};
}

}  // namespace nimbril::TaskListChoice
