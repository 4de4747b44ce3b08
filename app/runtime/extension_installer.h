#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/platform/archives/zip_unpacker.h"
#include "app/platform/files/temporary_folder.h"
#include "app/runtime/extension_install_failure.h"
#include "app/runtime/extension_install_review.h"
#include "app/runtime/installed_extension.h"
#include "app/runtime/zip_directory.h"

namespace nimbril {

// Reviews a package before it is installed. A folder is reviewed in place. Anything else is
// taken for a zip archive: proven harmless from its central directory alone, unpacked into a
// private staging folder and reviewed there. Keeps no state; blocks while it reads and unpacks,
// so callers run it away from the main thread.
class ExtensionInstaller {
public:
    using Failure = ExtensionInstallFailure;

    static constexpr std::uint64_t kMaxPackageBytes = 20'971'520;
    static constexpr std::size_t kMaxEntries = 2000;
    static constexpr std::uint64_t kMaxUnpackedBytes = 104'857'600;

    // A staging folder and the package root inside it.
    struct Unpacked {
        std::filesystem::path staging;
        std::filesystem::path root;
    };

    // Reviews the package at `package` against the installed extensions. A zip is unpacked by
    // `archives` under `temporaryFolder` (without an unpacker it fails as one that didn't unpack);
    // every failure but one leaves nothing there (the staging folder that could not be made is the
    // system's to report).
    static Result<ExtensionInstallReview, Failure> review(
        const std::filesystem::path& package, const std::vector<InstalledExtension>& installed,
        const ZipUnpacker* archives, const std::filesystem::path& temporaryFolder = systemTemporaryFolder());
    // Removes the review's staging folder, if it has one; errors are ignored.
    static void discard(const ExtensionInstallReview& review);

    // Reads, checks and unpacks the zip archive at `zip` with `archives` into
    // "nimbril-install-<UUID>/unpacked" under `temporaryFolder` (made for this owner alone) and
    // finds the package root inside.
    static Result<Unpacked, Failure> unpack(const std::filesystem::path& zip, const ZipUnpacker* archives,
                                            const std::filesystem::path& temporaryFolder);
    // The archive limits over its central directory; `name` is the package's file name.
    static Result<void, Failure> check(const std::vector<ZipDirectory::Entry>& entries, std::string_view name);

    ExtensionInstaller() = delete;
};

}  // namespace nimbril
