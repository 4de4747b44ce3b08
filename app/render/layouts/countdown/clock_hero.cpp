#include "app/render/layouts/countdown/clock_hero.h"

namespace nimbril::ClockHero {

FactColor factColor(std::size_t index, std::size_t count) {
    return count >= 2 && index == 0 ? FactColor::primary : FactColor::secondary;
}

}  // namespace nimbril::ClockHero
