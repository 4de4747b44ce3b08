#pragma once

#include "app/render/components/file_drag_backend.h"

namespace nimbril {

// Drags files as a text/uri-list of file URLs offered for copying, each shown as its type's
// icon from the desktop theme, and shows files through the file manager's D-Bus service.
class QtFileDragBackend final : public FileDragBackend {
public:
    bool drag(const std::vector<std::filesystem::path>& files, double x, double y) override;
    void reveal(const std::vector<std::filesystem::path>& files) override;
};

}  // namespace nimbril
