#pragma once

#include <QVariantMap>
#include <filesystem>

#include "app/tools/tool_block.h"

namespace nimbril {

// What one output block's view draws, as a map for QML: "kind" names the case ("status",
// "text", "code", "table", "image", "files", "color", "heading", "codeTable", "marked",
// "headline", "specimen") and the rest is already decided here: the code block's clip and
// notice, which table values are monospaced, a swatch's label and ink, the marked stretches,
// whether an image was made by the tool (inside `privateFolder`) and file sizes.
QVariantMap toolBlockValue(const ToolBlock& block, const std::filesystem::path& privateFolder);

}  // namespace nimbril
