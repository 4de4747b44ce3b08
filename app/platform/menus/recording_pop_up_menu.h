#pragma once

#include <optional>
#include <vector>

#include "app/platform/menus/pop_up_menu.h"

namespace nimbril {

// Keeps every menu it is asked to show and answers with the choice a test set beforehand;
// a menu asked for later is shown and answered at once.
class RecordingPopUpMenu final : public PopUpMenu {
public:
    // A test that follows the menu's tracking connects its own.
    RecordingPopUpMenu() {
        onTrackingChange = [](bool) {};
    }
    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>& items) override {
        onTrackingChange(true);
        shown.push_back(items);
        onTrackingChange(false);
        return answer;
    }
    void showLater(std::vector<PopUpMenuItem> items, Chosen chosen) override { chosen(show(items)); }

    std::vector<std::vector<PopUpMenuItem>> shown;
    std::optional<MenuChoice> answer;
};

}  // namespace nimbril
