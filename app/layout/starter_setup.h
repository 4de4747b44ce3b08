#pragma once

#include "app/layout/default_placement.h"
#include "app/layout/notch_layout.h"

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The ready-made layouts a person can start from.
enum class StarterSetup { Essentials, Developer, Designer, Founder, Markets, Quiet };

inline constexpr std::array allStarterSetups{StarterSetup::Essentials, StarterSetup::Developer, StarterSetup::Designer,
                                             StarterSetup::Founder,    StarterSetup::Markets,   StarterSetup::Quiet};

std::string_view name(StarterSetup setup);

// The setup's layout: version 1, no appearances, no hidden cards.
NotchLayout starterLayout(StarterSetup setup);

// The default place of an extension that ships with the application; none for any other id.
std::optional<DefaultPlacement> extensionPlacement(std::string_view extensionID);

// The symbol standing for a known source or extension key (matched exactly); "circle.fill" else.
std::string_view starterIcon(std::string_view key);

}  // namespace nimbril
