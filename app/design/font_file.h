#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"
#include "app/design/font_file_error.h"

namespace nimbril {

// One OpenType font file (TrueType or CFF outlines) as its tables: read with every table checked to
// lie inside the file, and written back with its table directory and checksums made anew, so a
// table can be replaced and the rest carried over byte for byte.
class FontFile {
public:
    static Result<FontFile, FontFileError> read(std::string_view bytes);

    // The table tagged `tag` (four characters, "cmap"), if the file has it.
    std::optional<std::string_view> table(std::string_view tag) const;
    // Puts `bytes` in place of the table tagged `tag`, or adds it.
    void replace(std::string_view tag, std::string bytes);

    // The whole file.
    std::string bytes() const;

private:
    struct Table {
        std::string tag;
        std::string bytes;
    };

    std::uint32_t m_version = 0;
    // In the order of their tags, as the directory lists them.
    std::vector<Table> m_tables;
};

}  // namespace nimbril
