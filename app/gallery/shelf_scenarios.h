#pragma once

#include <string>
#include <vector>

#include "app/gallery/scenario.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class GallerySamples;

namespace ShelfScenarios {

// The shelf's card in the left ear beside a running focus session, as rows and tiles holding
// one, three and eight files, open with eight and fifty files, with a keyboard selection and after
// a clear, before first use, and the notch's drop page while files are dragged over it: 18 scenes
// in a fixed order. The sample files are copied afresh into "H-images", "H-pdfs" and "H-many".
std::vector<Scenario> build(double now, const GallerySamples& samples);

// The 44 trip photos of the fifty-file shelf: paths under the Pictures folder that exist nowhere,
// so every machine draws the same rows.
std::vector<std::string> tripPhotos();

// A shelf card from the shelf presenter, stored under "builtin.shelf/shelf" with the shelf's
// source record.
Vesk card(const ShownVesk& shown, double now);
// The files card as the running shelf makes it here: files are never shared nearby on Linux, so
// the card has no AirDrop button.
ShownVesk holding(const std::vector<std::string>& files);

}  // namespace ShelfScenarios
}  // namespace nimbril
