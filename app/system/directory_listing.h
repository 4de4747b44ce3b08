#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/system/extension_permissions.h"

namespace nimbril {

// One extension in the public directory: what the directory views show and the package file
// to download with the digest it must have. The notch hands its id back when it asks for the
// directory to be shown at that extension.
struct DirectoryListing {
    std::string id;
    std::string title;
    std::string author;
    std::string repo;  // owner "/" name on the code host
    std::optional<std::string> description;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::string> icon;
    std::string version;
    std::string file;    // where the package is downloaded from
    std::string sha256;  // 64 hexadecimal digits, either case
    std::optional<std::int64_t> size;
    std::optional<ExtensionPermissions> permissions;
    std::optional<std::vector<std::string>> tools;
    std::optional<std::string> updated;  // free text

    // The path on the code host under which every release file of a repository lies.
    static constexpr std::string_view kReleaseDownloadPath = "/releases/download/";
    // The application's own extensions, and the code-host account that alone may publish them.
    static constexpr std::string_view kOwnIdPrefix = "dev.nimbril.";
    static constexpr std::string_view kOwnOwner = "nimbril";

    // The first non-empty piece of `repo`, else `repo` itself.
    std::string owner() const;
    // "by <author>", then " · <description>" when there is a description, even an empty one.
    std::string byline() const;
    // Whether the application offers the listing at all: its file is a release download of its
    // own repository on the code host at `webAddress` (scheme, host and a closing "/"), its
    // digest is well formed, and the application's own ids come from its own account.
    bool isAcceptable(std::string_view webAddress) const;

    friend bool operator==(const DirectoryListing&, const DirectoryListing&) = default;
};

}  // namespace nimbril
