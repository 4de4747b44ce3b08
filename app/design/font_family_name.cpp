#include "app/design/font_family_name.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "app/design/font_bytes.h"

namespace nimbril {

namespace {

using namespace font_bytes;
using Kind = FontFileError::Kind;

constexpr std::size_t kNameRecordSize = 12;
constexpr std::uint16_t kWindows = 3;
constexpr std::uint16_t kWindowsUnicode = 1;
constexpr std::uint16_t kAmericanEnglish = 0x409;
constexpr std::uint16_t kMacintosh = 1;
constexpr std::uint16_t kStyleName = 2;

struct NameRecord {
    std::uint16_t platform = 0;
    std::uint16_t encoding = 0;
    std::uint16_t language = 0;
    std::uint16_t id = 0;
    std::string text;  // as stored
    // Where the text was stored: records that shared it share it again.
    std::pair<std::size_t, std::size_t> place{0, 0};
};

// The names that say which family a face belongs to and what it is called; all are made anew.
bool namesTheFamily(std::uint16_t id) {
    switch (id) {
        case 1:   // family
        case 3:   // unique identifier
        case 4:   // full name
        case 6:   // PostScript name
        case 16:  // typographic family
        case 17:  // typographic style
        case 18:  // compatible full name
        case 20:  // PostScript CID name
        case 21:  // WWS family
        case 22:  // WWS style
        case 25:  // variations PostScript prefix
            return true;
        default:
            return false;
    }
}

std::string utf16BigEndian(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) putU16(out, std::uint8_t(c));
    return out;
}

// The ASCII letters, digits and spaces of a stored name; what a PostScript name and the new
// names may hold.
std::string asciiOf(const NameRecord& record) {
    std::string out;
    const bool wide = record.platform != kMacintosh;
    const std::size_t step = wide ? 2 : 1;
    for (std::size_t at = 0; at + step <= record.text.size(); at += step) {
        const unsigned code = wide ? u16(record.text, at) : std::uint8_t(record.text[at]);
        if (code >= 0x20 && code < 0x7F) out += char(code);
    }
    return out;
}

}  // namespace

Result<std::string, FontFileError> withFamilyName(std::string_view table, std::string_view family) {
    if (!holds(table, 0, 6)) return FontFileError{Kind::cutShort, "name"};
    const std::size_t count = u16(table, 2);
    const std::size_t storage = u16(table, 4);
    if (!holds(table, 6, count * kNameRecordSize)) return FontFileError{Kind::cutShort, "name"};
    std::vector<NameRecord> kept;
    std::string style;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + i * kNameRecordSize;
        const std::size_t length = u16(table, at + 8);
        const std::size_t offset = storage + u16(table, at + 10);
        if (!holds(table, offset, length)) return FontFileError{Kind::cutShort, "name"};
        NameRecord record{u16(table, at),
                          u16(table, at + 2),
                          u16(table, at + 4),
                          u16(table, at + 6),
                          std::string(table.substr(offset, length)),
                          {offset, length}};
        // Names in a format 1 table's own language tags would keep the old family's names.
        if (record.language >= 0x8000) continue;
        if (record.id == kStyleName &&
            (style.empty() || (record.platform == kWindows && record.language == kAmericanEnglish)))
            style = asciiOf(record);
        if (!namesTheFamily(record.id)) kept.push_back(std::move(record));
    }
    if (style.empty()) style = "Regular";
    const std::string full = std::string(family) + " " + style;
    // The family without its spaces, a hyphen, then the style without its: "NimbrilText-Bold".
    std::string postScript;
    for (const char c : family)
        if (c != ' ') postScript += c;
    postScript += '-';
    for (const char c : style)
        if (c != ' ') postScript += c;
    for (const auto& [id, text] :
         {std::pair<std::uint16_t, std::string>{1, std::string(family)}, {3, full}, {4, full}, {6, postScript}})
        kept.push_back({kWindows, kWindowsUnicode, kAmericanEnglish, id, utf16BigEndian(text), {SIZE_MAX, id}});
    // Readers look names up in the order of platform, encoding, language and name.
    std::stable_sort(kept.begin(), kept.end(), [](const NameRecord& a, const NameRecord& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });

    std::string out;
    putU16(out, 0);
    putU16(out, std::uint16_t(kept.size()));
    const std::size_t start = 6 + kept.size() * kNameRecordSize;
    if (start > 0xFFFF) return FontFileError{Kind::tooLarge, "name"};
    putU16(out, std::uint16_t(start));
    std::string strings;
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> placed;
    for (const NameRecord& record : kept) {
        const auto [found, isNew] = placed.try_emplace(record.place, strings.size());
        if (isNew) strings += record.text;
        const std::size_t offset = found->second;
        if (offset > 0xFFFF || record.text.size() > 0xFFFF) return FontFileError{Kind::tooLarge, "name"};
        putU16(out, record.platform);
        putU16(out, record.encoding);
        putU16(out, record.language);
        putU16(out, record.id);
        putU16(out, std::uint16_t(record.text.size()));
        putU16(out, std::uint16_t(offset));
    }
    return out + strings;
}

}  // namespace nimbril
