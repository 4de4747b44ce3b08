#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/platform/folder_access/folder_access.h"

namespace nimbril {

// Grants a folder that can be listed at once; for any other, asks the person to pick that very
// folder in a folder chooser and grants it when they did and it can be listed now.
class AskingFolderAccess final : public FolderAccess {
public:
    // Shows a chooser of folders starting at the folder, with the message and the button
    // "Allow"; `done` gets the chosen folder, or none when cancelled.
    using Chooser = std::function<void(const std::filesystem::path& start, const std::string& message,
                                       std::function<void(std::optional<std::filesystem::path> chosen)> done)>;

    AskingFolderAccess(std::filesystem::path home, Chooser chooser,
                       std::function<bool(const std::filesystem::path&)> canRead);

    std::filesystem::path home() const override { return m_home; }
    void request(const std::filesystem::path& folder, const std::string& message,
                 std::function<void(bool granted)> done) override;

    // Told right before the chooser shows, so the notch can step out of its way.
    std::function<void()> onAsking = [] {};

private:
    std::filesystem::path m_home;
    Chooser m_chooser;
    std::function<bool(const std::filesystem::path&)> m_canRead;
};

}  // namespace nimbril
