#pragma once
// Zip archives written byte by byte: a central directory and its end record, with whatever the
// test wants in front of them, so the reader can be shown each field it depends on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing {

struct ZipHeader {
    static constexpr std::uint32_t kRegularFile = 0100644u << 16;
    static constexpr std::uint32_t kSymbolicLink = 0120777u << 16;

    std::string name;
    std::uint32_t uncompressedSize = 0;
    std::uint8_t madeBy = 3;  // the host system: 3 is Unix
    std::uint32_t externalAttributes = kRegularFile;
    std::string extra;
    std::string comment;
    // Written as the 64-bit extra field's size, with the 32-bit field saying it is there.
    std::optional<std::uint64_t> size64;
};

struct ZipLayout {
    std::string before;                            // stands where the local headers and data would be
    std::optional<std::uint16_t> declaredCount;    // else the number of headers
    std::optional<std::uint32_t> directoryOffset;  // else right after `before`
    std::string comment;                           // after the end record
    // A 64-bit end record and its locator before the end record, whose count and offset then
    // say they are there; `count64` stands in that record, else the number of headers.
    bool zip64 = false;
    std::optional<std::uint64_t> count64;
};

inline void putLittleEndian(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string centralHeader(ZipHeader header) {
    if (header.size64) {
        std::string field;
        putLittleEndian(field, 0x0001, 2);
        putLittleEndian(field, 8, 2);
        putLittleEndian(field, *header.size64, 8);
        header.extra = field + header.extra;
        header.uncompressedSize = 0xFFFFFFFF;
    }
    std::string out = "PK\x01\x02";
    putLittleEndian(out, 20 | (header.madeBy << 8), 2);  // version made by: zip format 2.0, host system
    putLittleEndian(out, 20, 2);                         // version needed
    putLittleEndian(out, 0, 2);                          // flags
    putLittleEndian(out, 0, 2);                          // method: stored
    putLittleEndian(out, 0, 4);                          // time and date
    putLittleEndian(out, 0, 4);                          // CRC-32
    putLittleEndian(out, header.uncompressedSize, 4);    // compressed size
    putLittleEndian(out, header.uncompressedSize, 4);    // uncompressed size, at +24
    putLittleEndian(out, header.name.size(), 2);         // +28
    putLittleEndian(out, header.extra.size(), 2);        // +30
    putLittleEndian(out, header.comment.size(), 2);      // +32
    putLittleEndian(out, 0, 2);                          // disk
    putLittleEndian(out, 0, 2);                          // internal attributes
    putLittleEndian(out, header.externalAttributes, 4);  // +38, its top byte at +41
    putLittleEndian(out, 0, 4);                          // local header offset
    return out + header.name + header.extra + header.comment;
}

inline std::string endRecord(std::uint16_t count, std::uint32_t size, std::uint32_t offset,
                             const std::string& comment = {}) {
    std::string out = "PK\x05\x06";
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, 0, 2);
    putLittleEndian(out, count, 2);
    putLittleEndian(out, count, 2);  // +10
    putLittleEndian(out, size, 4);
    putLittleEndian(out, offset, 4);  // +16
    putLittleEndian(out, comment.size(), 2);
    return out + comment;
}

// The 64-bit end record of a directory and the locator that points to it at `at`.
inline std::string zip64Records(std::uint64_t count, std::uint64_t size, std::uint64_t offset, std::uint64_t at) {
    std::string out = "PK\x06\x06";
    putLittleEndian(out, 44, 8);  // the size of what follows
    putLittleEndian(out, 45, 2);  // made by
    putLittleEndian(out, 45, 2);  // needed
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, count, 8);
    putLittleEndian(out, count, 8);  // +32
    putLittleEndian(out, size, 8);
    putLittleEndian(out, offset, 8);  // +48
    out += "PK\x06\x07";
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, at, 8);
    putLittleEndian(out, 1, 4);
    return out;
}

inline std::string zipBytes(const std::vector<ZipHeader>& headers, const ZipLayout& layout = {}) {
    std::string directory;
    for (const ZipHeader& header : headers) directory += centralHeader(header);
    const auto count = layout.declaredCount.value_or(static_cast<std::uint16_t>(headers.size()));
    const auto offset = layout.directoryOffset.value_or(static_cast<std::uint32_t>(layout.before.size()));
    if (!layout.zip64)
        return layout.before + directory +
               endRecord(count, static_cast<std::uint32_t>(directory.size()), offset, layout.comment);
    const std::uint64_t at = layout.before.size() + directory.size();
    return layout.before + directory +
           zip64Records(layout.count64.value_or(headers.size()), directory.size(), offset, at) +
           endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, layout.comment);
}

// Headers named "f0", "f1", ... each of `size` bytes.
inline std::vector<ZipHeader> numberedHeaders(std::size_t count, std::uint32_t size = 1) {
    std::vector<ZipHeader> headers;
    for (std::size_t i = 0; i < count; ++i) headers.push_back(ZipHeader{"f" + std::to_string(i), size});
    return headers;
}

}  // namespace nimbril::testing
