#pragma once

#include <string>

namespace nimbril {

// One extension of the public extension directory. The notch hands its id back when it asks
// for the directory to be shown at that extension.
struct DirectoryListing {
    std::string id;

    friend bool operator==(const DirectoryListing&, const DirectoryListing&) = default;
};

}  // namespace nimbril
