#include "app/notch/notch_menu.h"

#include "app/system/key_shortcut.h"

#include <memory>

namespace nimbril {

std::vector<MenuItem> notchMenuItems(const VeskInteractions& interactions, std::function<void()> quit) {
    auto bundle = std::make_shared<const VeskInteractions>(interactions);
    std::optional<std::string> hideShortcut;
    if (const std::optional<KeyCombo> combo = bundle->hideShortcut()) hideShortcut = keyboardShortcut(*combo);
    std::vector<MenuItem> items;
    items.push_back({"Edit Layout\u2026", [bundle] { bundle->editLayout(); }, {}});
    items.push_back({"Settings\u2026", [bundle] { bundle->openSettings(std::nullopt); }, {}});
    items.push_back({"Send Feedback\u2026", [bundle] { bundle->openSettings(std::string("feedback")); }, {}});
    items.push_back({});
    items.push_back({"Hide Nimbril", [bundle] { bundle->hide(); }, {}, hideShortcut});
    items.push_back({"Quit Nimbril", std::move(quit), {}});
    return items;
}

}  // namespace nimbril
