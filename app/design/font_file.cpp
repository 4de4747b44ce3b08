#include "app/design/font_file.h"

#include <algorithm>

#include "app/design/font_bytes.h"

namespace nimbril {

namespace {

using namespace font_bytes;

constexpr std::uint32_t kTrueType = 0x00010000;
constexpr std::uint32_t kAppleTrueType = 0x74727565;  // "true"
constexpr std::uint32_t kCff = 0x4F54544F;            // "OTTO"
constexpr std::uint32_t kCollection = 0x74746366;     // "ttcf"
constexpr std::size_t kFontHeaderSize = 12;
constexpr std::size_t kTableRecordSize = 16;
// The offset in `head` of the number that makes the whole file's checksum come out as the format
// asks.
constexpr std::size_t kChecksumAdjustment = 8;
constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;

std::uint32_t tableChecksum(std::string_view bytes) {
    std::uint32_t sum = 0;
    const std::size_t whole = bytes.size() / 4 * 4;
    for (std::size_t at = 0; at < whole; at += 4) sum += u32(bytes, at);
    // The last word is padded with zeros.
    std::uint32_t last = 0;
    for (std::size_t at = whole, shift = 24; at < bytes.size(); ++at, shift -= 8)
        last |= std::uint32_t(std::uint8_t(bytes[at])) << shift;
    return sum + last;
}

// The checksum of `head` is taken with its checksum adjustment as zero.
std::uint32_t headChecksum(std::string_view head) {
    const std::uint32_t sum = tableChecksum(head);
    return head.size() >= kChecksumAdjustment + 4 ? sum - u32(head, kChecksumAdjustment) : sum;
}

}  // namespace

Result<FontFile, FontFileError> FontFile::read(std::string_view bytes) {
    using Kind = FontFileError::Kind;
    if (bytes.size() < kFontHeaderSize) return FontFileError{Kind::notAFont, {}};
    const std::uint32_t version = u32(bytes, 0);
    if (version == kCollection) return FontFileError{Kind::collection, {}};
    if (version != kTrueType && version != kAppleTrueType && version != kCff) return FontFileError{Kind::notAFont, {}};
    const std::size_t count = u16(bytes, 4);
    if (!holds(bytes, kFontHeaderSize, count * kTableRecordSize)) return FontFileError{Kind::cutShort, {}};
    FontFile file;
    file.m_version = version;
    file.m_tables.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = kFontHeaderSize + i * kTableRecordSize;
        std::string tag(bytes.substr(record, 4));
        const std::uint32_t offset = u32(bytes, record + 8);
        const std::uint32_t length = u32(bytes, record + 12);
        if (!holds(bytes, offset, length)) return FontFileError{Kind::cutShort, tag};
        file.m_tables.push_back({std::move(tag), std::string(bytes.substr(offset, length))});
    }
    std::sort(file.m_tables.begin(), file.m_tables.end(), [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const auto twice = std::adjacent_find(file.m_tables.begin(), file.m_tables.end(),
                                          [](const Table& a, const Table& b) { return a.tag == b.tag; });
    if (twice != file.m_tables.end()) return FontFileError{Kind::notAFont, twice->tag};
    return file;
}

std::optional<std::string_view> FontFile::table(std::string_view tag) const {
    const auto found = std::lower_bound(m_tables.begin(), m_tables.end(), tag,
                                        [](const Table& table, std::string_view key) { return table.tag < key; });
    if (found == m_tables.end() || found->tag != tag) return std::nullopt;
    return std::string_view(found->bytes);
}

void FontFile::replace(std::string_view tag, std::string bytes) {
    const auto found = std::lower_bound(m_tables.begin(), m_tables.end(), tag,
                                        [](const Table& table, std::string_view key) { return table.tag < key; });
    if (found != m_tables.end() && found->tag == tag) {
        found->bytes = std::move(bytes);
    } else {
        m_tables.insert(found, {std::string(tag), std::move(bytes)});
    }
}

std::string FontFile::bytes() const {
    const std::size_t count = m_tables.size();
    // The binary search hints of the directory: the largest power of two not above the count.
    std::size_t power = 1;
    std::uint16_t log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    std::string out;
    putU32(out, m_version);
    putU16(out, std::uint16_t(count));
    putU16(out, std::uint16_t(power * kTableRecordSize));
    putU16(out, log);
    putU16(out, std::uint16_t(count * kTableRecordSize - power * kTableRecordSize));
    std::size_t offset = kFontHeaderSize + count * kTableRecordSize;
    for (const Table& table : m_tables) {
        out += table.tag;
        putU32(out, table.tag == "head" ? headChecksum(table.bytes) : tableChecksum(table.bytes));
        putU32(out, std::uint32_t(offset));
        putU32(out, std::uint32_t(table.bytes.size()));
        offset += (table.bytes.size() + 3) / 4 * 4;
    }
    out.reserve(offset);
    std::size_t head = std::string::npos;
    for (const Table& table : m_tables) {
        if (table.tag == "head" && table.bytes.size() >= kChecksumAdjustment + 4) head = out.size();
        out += table.bytes;
        out.append((4 - table.bytes.size() % 4) % 4, '\0');
    }
    if (head != std::string::npos) {
        setU32(out, head + kChecksumAdjustment, 0);
        setU32(out, head + kChecksumAdjustment, kChecksumMagic - tableChecksum(out));
    }
    return out;
}

}  // namespace nimbril
