#include "app/runtime/zip_directory.h"

#include <optional>

#include "app/base/utf8.h"

namespace nimbril {
namespace {

constexpr std::size_t kRecordSize = 22;
constexpr std::size_t kHeaderSize = 46;
constexpr std::uint32_t kRecordSignature = 0x06054b50;
constexpr std::uint32_t kHeaderSignature = 0x02014b50;
constexpr unsigned kUnixHost = 3;
constexpr unsigned kLinkFileType = 0xA;

// Little-endian fields; one that would run past the end reads as 0.
std::uint32_t field(std::string_view bytes, std::uint64_t offset, std::size_t width) {
    if (offset > bytes.size() || bytes.size() - offset < width) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::uint16_t read16(std::string_view bytes, std::uint64_t offset) {
    return static_cast<std::uint16_t>(field(bytes, offset, 2));
}

std::uint32_t read32(std::string_view bytes, std::uint64_t offset) { return field(bytes, offset, 4); }

unsigned byteAt(std::string_view bytes, std::uint64_t offset) {
    return offset < bytes.size() ? static_cast<unsigned char>(bytes[offset]) : 0;
}

std::string quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

}  // namespace

Result<std::vector<ZipDirectory::Entry>, ExtensionInstallFailure> ZipDirectory::entries(std::string_view bytes,
                                                                                        std::string_view name) {
    const std::size_t n = bytes.size();
    std::optional<std::size_t> record;
    if (n >= kRecordSize) {
        const std::size_t lowest = n > kRecordSearchSpan ? n - kRecordSearchSpan : 0;
        for (std::size_t start = n - kRecordSize;; --start) {
            if (read32(bytes, start) == kRecordSignature) {
                record = start;
                break;
            }
            if (start == lowest) break;
        }
    }
    if (!record)
        return ExtensionInstallFailure{ExtensionInstallFailure::Kind::notAnExtension,
                                       quoted(name) + " isn’t a Nimbril extension file."};

    const ExtensionInstallFailure damaged{ExtensionInstallFailure::Kind::unreadable, quoted(name) + " is damaged."};
    const std::uint16_t count = read16(bytes, *record + 10);
    std::uint64_t offset = read32(bytes, *record + 16);
    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        if (offset > n || n - offset < kHeaderSize || read32(bytes, offset) != kHeaderSignature) return damaged;
        const std::uint16_t nameLength = read16(bytes, offset + 28);
        const std::uint16_t extraLength = read16(bytes, offset + 30);
        const std::uint16_t commentLength = read16(bytes, offset + 32);
        const std::uint64_t nameStart = offset + kHeaderSize;
        if (n - nameStart < nameLength) return damaged;
        Entry entry;
        entry.uncompressedSize = read32(bytes, offset + 24);
        entry.isLink = byteAt(bytes, offset + 5) == kUnixHost && (byteAt(bytes, offset + 41) >> 4) == kLinkFileType;
        entry.name = withInvalidUtf8Replaced(bytes.substr(nameStart, nameLength));
        entries.push_back(std::move(entry));
        offset = nameStart + nameLength + extraLength + commentLength;
    }
    return entries;
}

}  // namespace nimbril
