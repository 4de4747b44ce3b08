#pragma once

#include "app/platform/destinations/file_reveal.h"

namespace nimbril {

// Through the file manager's D-Bus service (FileManager1.ShowItems), never a shell line.
class DesktopFileReveal final : public FileReveal {
public:
    void reveal(const std::filesystem::path& file) override;
    void revealAll(const std::vector<std::filesystem::path>& files) override;
};

}  // namespace nimbril
