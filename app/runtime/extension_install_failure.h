#pragma once

#include <string>

namespace nimbril {

// Why a package could not be reviewed for installing; the message is the complete sentence shown.
struct ExtensionInstallFailure {
    enum class Kind {
        unreadable,      // not there, not readable, damaged or not unpackable
        unsafe,          // the archive breaks one of the safety limits
        notAnExtension,  // the file or folder is no extension package
        fileSystem,      // the staging folder could not be made; the system's own words
    };

    Kind kind = Kind::unreadable;
    std::string message;

    const std::string& description() const { return message; }
    friend bool operator==(const ExtensionInstallFailure&, const ExtensionInstallFailure&) = default;
};

}  // namespace nimbril
