#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The desktop's dialogs for opening and saving files, shown modally in front of everything. A
// caller brings the application forward and steps the notch aside around each use.
class FilePanels {
public:
    struct Open {
        // File-name extensions without the dot ("png"); empty offers every file.
        std::vector<std::string> extensions;
        bool multiple = false;
    };
    struct Save {
        std::string suggestedName;
        std::string message;
        // File-name extensions without the dot the dialog offers; empty offers every file.
        std::vector<std::string> extensions;
    };
    // Chosen paths, in the dialog's order; empty when cancelled.
    using Opened = std::function<void(std::vector<std::string> paths)>;
    // The path to write; none when cancelled.
    using Saved = std::function<void(std::optional<std::string> path)>;

    virtual ~FilePanels() = default;
    virtual void open(const Open& request, Opened done) = 0;
    virtual void save(const Save& request, Saved done) = 0;
};

// The dialog's filter line for these extensions: "Files (*.png *.PNG *.jpg *.JPG)", or every
// file ("All files (*)") when there are none.
std::string fileNameFilter(const std::vector<std::string>& extensions);

}  // namespace nimbril
