#pragma once

#include <vector>

#include "app/tools/kit/rgb_color.h"
#include "app/tools/tool_pair.h"

namespace nimbril {

// One row per colour format, titled by the format, and a "CSS name" row second when an opaque
// colour inside sRGB has a name.
std::vector<ToolPair> colorPairs(const RGBColor& color);

}  // namespace nimbril
