#pragma once

#include <vector>

#include "app/gallery/scenario.h"
#include "app/model/clips_content.h"

namespace nimbril {

class GallerySamples;

namespace ClipboardScenarios {

// The clipboard history card in eight situations as rows and tiles, hovered, open, and open with
// a keyboard selection or a filter: 23 scenes in a fixed order.
std::vector<Scenario> build(double now, const GallerySamples& samples);

// The clip items of the everyday list ("everyday", whose image and files clips are copies of the
// sample files made afresh in "C-images" and "C-pdfs"), the tool list ("tools") or the four clips
// beside the other cards ("others"), newest first, inspected at `now` and turned into items as the
// source does. Throws std::invalid_argument for any other list.
std::vector<ClipItem> items(std::string_view list, double now, const GallerySamples& samples);

}  // namespace ClipboardScenarios
}  // namespace nimbril
