#include "app/notch/edit/setup_exchange.h"

#include "app/layout/setup_file.h"
#include "app/notch/edit/layout_editor.h"

namespace nimbril {

Result<void, LayoutError> importSetup(LayoutEditor& editor, const std::filesystem::path& path) {
    LayoutDecoding read = setup_file::read(path);
    if (!read) return read.error();
    editor.draft = std::move(read).value();
    editor.select(std::nullopt);
    return {};
}

Result<void, LayoutError> exportDraft(const LayoutEditor& editor, const std::filesystem::path& path) {
    return setup_file::write(path, editor.draft);
}

}  // namespace nimbril
