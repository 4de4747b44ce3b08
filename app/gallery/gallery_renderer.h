#pragma once

#include <QImage>

#include <optional>

#include "app/gallery/scenario.h"

class QQmlEngine;

namespace nimbril {

// Draws scenarios with the application's own notch views, off screen.
namespace GalleryRenderer {

// One scenario as an image at the application's scale (2 in a render run): a complete notch
// of its own (card store, layout store without a file, tool registry, data and view model)
// prepared as the scenario says and drawn on the gallery strip. None when nothing is drawn or
// the scene needs a view that is not built yet. Main thread only.
std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine);

}  // namespace GalleryRenderer
}  // namespace nimbril
