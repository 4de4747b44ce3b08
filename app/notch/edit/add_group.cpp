#include "app/notch/edit/add_group.h"

namespace nimbril {

std::optional<AddGroup> addGroupOf(int raw) {
    if (raw < 0 || raw >= static_cast<int>(kAllAddGroups.size())) return std::nullopt;
    return static_cast<AddGroup>(raw);
}

std::string_view title(AddGroup group) {
    switch (group) {
        case AddGroup::onThisMac:
            return "On this computer";
        case AddGroup::files:
            return "Files";
        case AddGroup::ai:
            return "AI and agents";
        case AddGroup::developer:
            return "Developer";
        case AddGroup::calendars:
            return "Calendars";
        case AddGroup::money:
            return "Money";
        case AddGroup::deploys:
            return "Deploys and errors";
        case AddGroup::design:
            return "Design";
        case AddGroup::everyday:
            return "Everyday";
        case AddGroup::more:
            return "More";
    }
    return "More";
}

}  // namespace nimbril
