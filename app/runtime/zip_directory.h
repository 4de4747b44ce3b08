#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/runtime/extension_install_failure.h"

namespace nimbril {

// Reads a zip archive's central directory straight from its bytes: enough to judge what
// unpacking it would write before anything is unpacked. Every read is bounds-checked. An archive
// past 65,535 entries or 4 GB is read through its 64-bit records: the count and place of the
// directory from the 64-bit end record, and each size that its 32-bit field cannot hold from the
// header's 64-bit extra field.
class ZipDirectory {
public:
    struct Entry {
        std::string name;  // the stored path, as UTF-8 with U+FFFD for invalid bytes
        std::uint64_t uncompressedSize = 0;
        bool isLink = false;  // made on Unix with the symbolic-link file type
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The end-of-central-directory record is looked for this far from the end: its 22 bytes and
    // a comment of at most 65,535.
    static constexpr std::size_t kRecordSearchSpan = 65'557;

    // The entries in directory order; `name` is the package's file name for the messages.
    static Result<std::vector<Entry>, ExtensionInstallFailure> entries(std::string_view bytes, std::string_view name);

    ZipDirectory() = delete;
};

}  // namespace nimbril
