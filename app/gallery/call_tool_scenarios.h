#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

// The two call tools: the prompter's form with its rolling surface hidden, the surface paused
// 40 points into the script, and the mirror's message before anyone was asked for the camera.
namespace CallToolScenarios {
std::vector<Scenario> build();
const std::vector<std::string>& tray();
// The script the teleprompter scenes show: three short paragraphs.
extern const char* const kScript;
}  // namespace CallToolScenarios

}  // namespace nimbril
