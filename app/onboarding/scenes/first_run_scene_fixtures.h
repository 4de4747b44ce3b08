#pragma once

#include <string>
#include <vector>

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/onboarding/first_run/first_run_pick.h"

namespace nimbril::FirstRunSceneFixtures {

// What the scenes say was found on this computer: Claude Code and Codex, a Max 5x plan at 42 %
// of its session, no GitHub sign-in, no calendar access, Spotify.
FirstRunPick::Findings findings(double now);

// The seven sample cards in the order the store loads them: the pet, Linear, the stocks
// watchlist (its two facts short or long), the Claude plan, a song playing, a GitHub sign-in
// and the weather without a city.
std::vector<Vesk> vesks(double now, bool longFacts);

// The layout every scene starts from: no ears, no panel, five tools in the tray.
NotchLayout startingLayout();

// The page where a GitHub device code is entered, and the sample code shown on it.
inline constexpr const char* kGitHubDevicePage = "https://github.com/login/device";
inline constexpr const char* kSampleDeviceCode = "WDJB-MJHT";

}  // namespace nimbril::FirstRunSceneFixtures
