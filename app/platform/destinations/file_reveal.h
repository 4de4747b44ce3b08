#pragma once

#include <filesystem>
#include <vector>

namespace nimbril {

// Shows a file selected in the desktop's file manager.
class FileReveal {
public:
    virtual ~FileReveal() = default;
    virtual void reveal(const std::filesystem::path& file) = 0;
};

// Records what would have been shown, for tests.
class RecordingFileReveal final : public FileReveal {
public:
    std::vector<std::filesystem::path> revealed;
    void reveal(const std::filesystem::path& file) override { revealed.push_back(file); }
};

}  // namespace nimbril
