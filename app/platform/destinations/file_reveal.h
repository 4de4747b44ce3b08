#pragma once

#include <filesystem>
#include <vector>

namespace nimbril {

// Shows a file selected in the desktop's file manager.
class FileReveal {
public:
    virtual ~FileReveal() = default;
    virtual void reveal(const std::filesystem::path& file) = 0;
    // Several files at once, in one window where the file manager can.
    virtual void revealAll(const std::vector<std::filesystem::path>& files) {
        for (const auto& file : files) reveal(file);
    }
};

// Records what would have been shown, for tests.
class RecordingFileReveal final : public FileReveal {
public:
    std::vector<std::filesystem::path> revealed;
    std::vector<std::vector<std::filesystem::path>> revealedTogether;
    void reveal(const std::filesystem::path& file) override { revealed.push_back(file); }
    void revealAll(const std::vector<std::filesystem::path>& files) override { revealedTogether.push_back(files); }
};

}  // namespace nimbril
