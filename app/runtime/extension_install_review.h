#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/extension_manifest.h"

namespace nimbril {

// What the person sees before a package is installed: its manifest, where its folder is, the
// staging folder that holds an unpacked archive, and the installed copy it would replace.
struct ExtensionInstallReview {
    // The installed copy with the same id, as its manifest describes it.
    struct Replaced {
        std::string title;
        std::optional<std::string> version;
        std::optional<std::string> author;
        friend bool operator==(const Replaced&, const Replaced&) = default;
    };

    ExtensionManifest manifest;
    std::filesystem::path directory;               // the package's root folder
    std::optional<std::filesystem::path> staging;  // only for an unpacked archive
    std::optional<Replaced> replaces;

    // The declared sign-ins in the order of their names, each shown by its title when it has one.
    std::vector<std::string> signIns() const;
    // Whether the package asks for folders or programs, not only for hosts on the network.
    bool goesBeyondTheNetwork() const;
    // Whether the replaced copy came from someone else; case and surrounding space don't count.
    bool fromAnotherAuthor() const;

    friend bool operator==(const ExtensionInstallReview&, const ExtensionInstallReview&) = default;
};

}  // namespace nimbril
