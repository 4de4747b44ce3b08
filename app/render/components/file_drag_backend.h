#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace nimbril {

// What a drag of files out of the notch needs of the desktop: the drag itself and showing
// files in the file manager. The application's backend drags through Qt and shows files over
// D-Bus; tests script the outcome.
class FileDragBackend {
public:
    virtual ~FileDragBackend() = default;
    // Runs one drag carrying `files` from the pointer at (`x`, `y`) in the window; true when a
    // destination accepted the drop, false when it was refused or cancelled.
    virtual bool drag(const std::vector<std::filesystem::path>& files, double x, double y) = 0;
    virtual void reveal(const std::vector<std::filesystem::path>& files) = 0;
};

// Records drags and reveals and answers every drag as told.
class ScriptedFileDragBackend final : public FileDragBackend {
public:
    bool accepts = true;
    std::vector<std::vector<std::filesystem::path>> dragged;
    std::vector<std::vector<std::filesystem::path>> revealed;
    // What happens elsewhere while the drag runs its loop.
    std::function<void()> during = [] {};

    bool drag(const std::vector<std::filesystem::path>& files, double, double) override {
        dragged.push_back(files);
        if (during) during();
        return accepts;
    }
    void reveal(const std::vector<std::filesystem::path>& files) override { revealed.push_back(files); }
};

}  // namespace nimbril
