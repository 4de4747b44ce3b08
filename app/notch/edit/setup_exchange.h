#pragma once

#include "app/base/result.h"
#include "app/layout/notch_layout_json.h"

#include <filesystem>

namespace nimbril {

class LayoutEditor;

// A chosen setup file (or a bare layout.json) becomes the editor's draft and the inspector closes;
// it is only a draft, so Done, Cancel and Revert still decide. A file that is not a setup changes
// nothing and says why.
Result<void, LayoutError> importSetup(LayoutEditor& editor, const std::filesystem::path& path);

// Writes the draft being edited, not the stored layout.
Result<void, LayoutError> exportDraft(const LayoutEditor& editor, const std::filesystem::path& path);

}  // namespace nimbril
