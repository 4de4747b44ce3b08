#pragma once
// Zip archives written by libarchive, as a packer would write them, for the unpacking tests.

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nimbril::testing {

struct ArchiveItem {
    enum class Type { file, folder, link };
    std::string name;
    std::string content;  // a file's bytes, or a link's target
    Type type = Type::file;
    unsigned mode = 0644;
};

inline la_ssize_t appendToString(archive*, void* target, const void* bytes, std::size_t length) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), length);
    return static_cast<la_ssize_t>(length);
}

// A zip with the items in order; `deflate` false stores them as they are.
inline std::string writeZip(const std::vector<ArchiveItem>& items, bool deflate = true) {
    std::string out;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_set_options(writer, deflate ? "zip:compression=deflate" : "zip:compression=store");
    archive_write_open(writer, &out, nullptr, appendToString, nullptr);
    for (const ArchiveItem& item : items) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        switch (item.type) {
            case ArchiveItem::Type::file:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_size(entry, static_cast<la_int64_t>(item.content.size()));
                break;
            case ArchiveItem::Type::folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                break;
            case ArchiveItem::Type::link:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, item.content.c_str());
                break;
        }
        archive_entry_set_perm(entry, item.mode);
        EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK) << archive_error_string(writer);
        if (item.type == ArchiveItem::Type::file && !item.content.empty())
            archive_write_data(writer, item.content.data(), item.content.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

// Where the central directory's headers start, one offset per header, read from the end record.
inline std::vector<std::size_t> centralHeaderOffsets(const std::string& zip) {
    const std::size_t record = zip.rfind(std::string("PK\x05\x06", 4));
    auto field = [&](std::size_t at, int width) {
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(zip.at(at + i));
        return static_cast<std::size_t>(value);
    };
    std::vector<std::size_t> offsets;
    std::size_t offset = field(record + 16, 4);
    for (std::size_t i = 0, count = field(record + 10, 2); i < count; ++i) {
        offsets.push_back(offset);
        offset += 46 + field(offset + 28, 2) + field(offset + 30, 2) + field(offset + 32, 2);
    }
    return offsets;
}

inline void patchLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace nimbril::testing
