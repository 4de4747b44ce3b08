#pragma once

#include <memory>
#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

class GallerySamples;
class PdfEngine;

// The image, video and PDF tools and the file drop page, on real sample files and the tools' own
// processing: 17 tool scenes (F10 to F35), then 12 drop scenes (F50 to F61). Building touches
// nothing: each scene's file work runs in its configure step, in its own working folder, when
// the scene is drawn.
namespace FileScenarios {

std::vector<Scenario> build(std::shared_ptr<const GallerySamples> samples, const PdfEngine& pdf);

// The tray of every file scene.
const std::vector<std::string>& tray();

}  // namespace FileScenarios
}  // namespace nimbril
