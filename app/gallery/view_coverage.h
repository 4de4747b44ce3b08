#pragma once

#include <optional>
#include <string>

#include "app/gallery/scenario.h"
#include "app/tools/tool_surface.h"

class QQuickItem;

namespace nimbril {

// Whether the views a scene draws exist yet. A scene that would show a stand-in where a view is
// missing draws no picture at all, so the gallery reports it as failed instead of recording a
// blank; each check turns true by itself once the missing view replaces its stand-in.
namespace ViewCoverage {

// Before drawing: the scenes whose views have no stand-in to look for (the layout editor on a
// desktop).
bool canPrepare(const Scenario& scenario);

// The QML file that draws a surface tool's live view (none: the form).
std::optional<std::string> surfaceFile(std::optional<ToolSurface> surface);
// A surface tool's live view, by its QML file name, is part of the module (none: the form).
bool surfaceBuilt(const std::optional<std::string>& surface);

// After laying out: no visible stand-in of a presentation or a card layout below `root`.
bool drawsOnlyBuiltViews(const QQuickItem& root);

// After laying out: the open tool page below `root` draws a live surface in its slot, visible and
// of some height.
bool drawsToolSurface(const QQuickItem& root);

}  // namespace ViewCoverage
}  // namespace nimbril
