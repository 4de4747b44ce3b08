#pragma once

#include <string>

namespace nimbril {

// Why a package could not be installed or removed; the description is the sentence shown.
struct ExtensionDirectoryError {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const ExtensionDirectoryError&, const ExtensionDirectoryError&) = default;
};

}  // namespace nimbril
