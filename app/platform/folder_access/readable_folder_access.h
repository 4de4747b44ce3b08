#pragma once

#include "app/platform/folder_access/folder_access.h"

namespace nimbril {

// Grants a folder the process can open for reading without asking; until a desktop dialog is
// bound, any other folder stays closed.
class ReadableFolderAccess final : public FolderAccess {
public:
    explicit ReadableFolderAccess(std::filesystem::path home) : m_home(std::move(home)) {}

    std::filesystem::path home() const override { return m_home; }
    void request(const std::filesystem::path& folder, const std::string& message,
                 std::function<void(bool granted)> done) override;

    static bool canRead(const std::filesystem::path& folder);

private:
    std::filesystem::path m_home;
};

}  // namespace nimbril
