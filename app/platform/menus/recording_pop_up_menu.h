#pragma once

#include <optional>
#include <vector>

#include "app/platform/menus/pop_up_menu.h"

namespace nimbril {

// Keeps every menu it is asked to show and answers with the choice a test set beforehand.
class RecordingPopUpMenu final : public PopUpMenu {
public:
    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>& items) override {
        shown.push_back(items);
        return answer;
    }

    std::vector<std::vector<PopUpMenuItem>> shown;
    std::optional<MenuChoice> answer;
};

}  // namespace nimbril
