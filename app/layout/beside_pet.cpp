#include "app/layout/beside_pet.h"

#include <cstddef>

namespace nimbril {

void placeBesidePet(const std::string& key, NotchLayout& layout) {
    std::size_t afterPet = 0;
    for (std::size_t i = 0; i < layout.left.size(); ++i)
        if (layout.left[i].key == "builtin.pip") {
            afterPet = i + 1;
            break;
        }
    layout.left.insert(layout.left.begin() + static_cast<std::ptrdiff_t>(afterPet),
                       EarItem{key, EarRule::WhenActive, ChipStyle::IconAndValue});
    layout.addToPanel(key, 0, PanelSize::Row);
}

}  // namespace nimbril
