#include "app/runtime/zip_directory.h"

#include <algorithm>
#include <optional>

#include "app/base/utf8.h"

namespace nimbril {
namespace {

constexpr std::size_t kRecordSize = 22;
constexpr std::size_t kHeaderSize = 46;
constexpr std::uint32_t kRecordSignature = 0x06054b50;
constexpr std::uint32_t kHeaderSignature = 0x02014b50;
// An archive of more than 65,535 entries, or past 4 GB, keeps its true count and offset in a
// 64-bit record that a locator right before the end record points to.
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kRecord64Size = 56;
constexpr std::uint32_t kLocatorSignature = 0x07064b50;
constexpr std::uint32_t kRecord64Signature = 0x06064b50;
constexpr std::uint16_t kExtended16 = 0xFFFF;
constexpr std::uint32_t kExtended32 = 0xFFFFFFFF;
constexpr std::uint16_t kExtendedInformationTag = 0x0001;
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

std::uint64_t read64(std::string_view bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 8) return 0;
    return read32(bytes, offset) | (std::uint64_t{read32(bytes, offset + 4)} << 32);
}

struct DirectoryPlace {
    std::uint64_t count = 0;
    std::uint64_t offset = 0;
};

// Where the directory starts and how many headers it holds: the end record's fields, each
// replaced by the 64-bit record's when it holds the value that says so.
DirectoryPlace directoryPlace(std::string_view bytes, std::size_t record) {
    DirectoryPlace place{read16(bytes, record + 10), read32(bytes, record + 16)};
    if (place.count != kExtended16 && place.offset != kExtended32) return place;
    if (record < kLocatorSize || read32(bytes, record - kLocatorSize) != kLocatorSignature) return place;
    const std::uint64_t at = read64(bytes, record - kLocatorSize + 8);
    if (at > bytes.size() || bytes.size() - at < kRecord64Size || read32(bytes, at) != kRecord64Signature) return place;
    if (place.count == kExtended16) place.count = read64(bytes, at + 32);
    if (place.offset == kExtended32) place.offset = read64(bytes, at + 48);
    return place;
}

// The uncompressed size from a header's 64-bit extra field, which holds it first when the
// header's own field says it is there; none when the field is missing or short.
std::optional<std::uint64_t> extendedSize(std::string_view extra) {
    std::size_t at = 0;
    while (extra.size() - at >= 4) {
        const std::uint16_t tag = read16(extra, at);
        const std::uint16_t length = read16(extra, at + 2);
        at += 4;
        if (extra.size() - at < length) return std::nullopt;
        if (tag == kExtendedInformationTag) return length >= 8 ? std::optional(read64(extra, at)) : std::nullopt;
        at += length;
    }
    return std::nullopt;
}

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
    const auto [count, directory] = directoryPlace(bytes, *record);
    std::uint64_t offset = directory;
    std::vector<Entry> entries;
    // However many the record claims, no more headers than the bytes can hold.
    entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, n / kHeaderSize)));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (offset > n || n - offset < kHeaderSize || read32(bytes, offset) != kHeaderSignature) return damaged;
        const std::uint16_t nameLength = read16(bytes, offset + 28);
        const std::uint16_t extraLength = read16(bytes, offset + 30);
        const std::uint16_t commentLength = read16(bytes, offset + 32);
        const std::uint64_t nameStart = offset + kHeaderSize;
        if (n - nameStart < nameLength) return damaged;
        Entry entry;
        entry.uncompressedSize = read32(bytes, offset + 24);
        if (entry.uncompressedSize == kExtended32) {
            // Without its 64-bit size it stays as large as the field can say, which no limit passes.
            if (auto size = extendedSize(bytes.substr(nameStart + nameLength, extraLength)))
                entry.uncompressedSize = *size;
        }
        entry.isLink = byteAt(bytes, offset + 5) == kUnixHost && (byteAt(bytes, offset + 41) >> 4) == kLinkFileType;
        entry.name = withInvalidUtf8Replaced(bytes.substr(nameStart, nameLength));
        entries.push_back(std::move(entry));
        offset = nameStart + nameLength + extraLength + commentLength;
    }
    return entries;
}

}  // namespace nimbril
