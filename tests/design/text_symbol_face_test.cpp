#include "app/design/text_symbol_face.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/design/font_bytes.h"
#include "app/design/font_family_name.h"
#include "app/design/font_file.h"
#include "app/design/font_unicode_map.h"

namespace nimbril {
namespace text_symbol_face_test {

using namespace font_bytes;
using Kind = FontFileError::Kind;

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string fileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::optional<std::uint32_t> glyphOf(const std::vector<CodeRange>& runs, char32_t code) {
    for (const CodeRange& run : runs)
        if (code >= run.first && code <= run.last) return run.firstGlyph + (code - run.first);
    return std::nullopt;
}

// The ASCII text of every record of name `id` in a `name` table, Windows' UTF-16 and the
// Macintosh's single bytes alike.
std::vector<std::string> namesOf(std::string_view table, std::uint16_t id) {
    std::vector<std::string> names;
    const std::size_t storage = u16(table, 4);
    for (std::size_t i = 0; i < u16(table, 2); ++i) {
        const std::size_t at = 6 + i * 12;
        if (u16(table, at + 6) != id) continue;
        const bool wide = u16(table, at) != 1;
        const std::string_view text = table.substr(storage + u16(table, at + 10), u16(table, at + 8));
        std::string name;
        for (std::size_t c = wide ? 1 : 0; c < text.size(); c += wide ? 2 : 1) name += text[c];
        names.push_back(name);
    }
    return names;
}

std::uint32_t wholeChecksum(std::string_view bytes) {
    std::uint32_t sum = 0;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) sum += u32(bytes, at);
    return sum;
}

// A font file of no tables, to which a test adds its own.
FontFile emptyFont() {
    std::string header;
    putU32(header, 0x00010000);
    header.append(8, '\0');
    auto file = FontFile::read(header);
    EXPECT_TRUE(file.ok());
    return std::move(file).value();
}

// A `cmap` table of one subtable listed for `platform` and `encoding`.
std::string cmapOf(std::uint16_t platform, std::uint16_t encoding, const std::string& subtable) {
    std::string table;
    putU16(table, 0);
    putU16(table, 1);
    putU16(table, platform);
    putU16(table, encoding);
    putU32(table, 12);
    return table + subtable;
}

std::string format12(const std::vector<CodeRange>& groups, std::uint32_t claimed) {
    std::string table;
    putU16(table, 12);
    putU16(table, 0);
    putU32(table, std::uint32_t(16 + groups.size() * 12));
    putU32(table, 0);
    putU32(table, claimed);
    for (const CodeRange& group : groups) {
        putU32(table, group.first);
        putU32(table, group.last);
        putU32(table, group.firstGlyph);
    }
    return table;
}

// A format 4 map: A to C by a delta to glyphs 10 to 12; a and b through the glyph list, b to no
// glyph; the closing segment.
std::string format4() {
    std::string table;
    putU16(table, 4);
    putU16(table, 16 + 3 * 8 + 4);
    putU16(table, 0);  // language
    putU16(table, 6);  // 3 segments
    putU16(table, 4);
    putU16(table, 1);
    putU16(table, 2);
    for (std::uint16_t end : {0x43, 0x62, 0xFFFF}) putU16(table, end);
    putU16(table, 0);
    for (std::uint16_t start : {0x41, 0x61, 0xFFFF}) putU16(table, start);
    for (std::uint16_t delta : {std::uint16_t(10 - 0x41), std::uint16_t(0), std::uint16_t(1)}) putU16(table, delta);
    // The second segment's list starts two entries on from its own offset.
    for (std::uint16_t offset : {0, 4, 0}) putU16(table, offset);
    putU16(table, 20);
    putU16(table, 0);
    return table;
}

TEST(UnicodeMap, ReadsTheFullRangeMapOrTheFirstPlanesAndRefusesDisorder) {
    struct Case {
        const char* name;
        std::string cmap;
        std::vector<CodeRange> runs;
        std::optional<Kind> refused;
    };
    const std::vector<CodeRange> groups = {{0x20, 0x7E, 3}, {0x1F600, 0x1F601, 100}};
    // Both subtables listed: the first plane's, then the full range's after it.
    std::string both;
    putU16(both, 0);
    putU16(both, 2);
    putU16(both, 3);
    putU16(both, 1);
    putU32(both, 20);
    putU16(both, 3);
    putU16(both, 10);
    putU32(both, std::uint32_t(20 + format4().size()));
    both += format4() + format12(groups, 2);
    const Case cases[] = {
        {"format 12", cmapOf(3, 10, format12(groups, 2)), groups, {}},
        {"format 12 for Unicode", cmapOf(0, 4, format12(groups, 2)), groups, {}},
        {"format 4", cmapOf(3, 1, format4()), {{0x41, 0x43, 10}, {0x61, 0x61, 20}}, {}},
        {"format 12 over format 4", both, groups, {}},
        {"a group from glyph 0", cmapOf(3, 10, format12({{0x30, 0x32, 0}}, 1)), {{0x31, 0x32, 1}}, {}},
        {"overlapping groups", cmapOf(3, 10, format12({{0x20, 0x30, 3}, {0x30, 0x40, 50}}, 2)), {}, Kind::notAFont},
        {"groups out of order", cmapOf(3, 10, format12({{0x40, 0x50, 3}, {0x20, 0x30, 50}}, 2)), {}, Kind::notAFont},
        {"a group past Unicode", cmapOf(3, 10, format12({{0x20, 0x110000, 3}}, 1)), {}, Kind::notAFont},
        {"more groups claimed than held", cmapOf(3, 10, format12(groups, 1000)), {}, Kind::cutShort},
        {"a Macintosh map only", cmapOf(1, 0, format4()), {}, Kind::noUnicodeMap},
        {"no subtable", std::string("\0\0\0\0", 4), {}, Kind::noUnicodeMap},
        {"cut short", std::string("\0\0", 2), {}, Kind::cutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runs = readUnicodeMap(c.cmap);
        if (c.refused) {
            ASSERT_FALSE(runs.ok());
            EXPECT_EQ(runs.error().kind, *c.refused);
            EXPECT_FALSE(runs.error().description().empty());
        } else {
            ASSERT_TRUE(runs.ok()) << runs.error().description();
            EXPECT_EQ(runs.value(), c.runs);
        }
    }
}

TEST(UnicodeMap, ATableMadeReadsBackWithoutTheCharactersLeftOut) {
    const std::vector<CodeRange> runs = {{0x20, 0x7E, 3}, {0x2600, 0x2610, 200}, {0x1F680, 0x1F680, 900}};
    const auto dropped = withoutCharacters(runs, [](char32_t c) { return c == 0x2605 || c == 0x1F680 || c == 0x20; });
    const std::vector<CodeRange> expected = {{0x21, 0x7E, 4}, {0x2600, 0x2604, 200}, {0x2606, 0x2610, 206}};
    EXPECT_EQ(dropped, expected);
    const auto read = readUnicodeMap(unicodeMapTable(dropped));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), expected);
}

TEST(FontFile, RefusesWhatIsNoOneWholeFont) {
    std::string header;
    putU32(header, 0x00010000);
    putU16(header, 1);
    header.append(6, '\0');
    std::string pastTheEnd = header + "cmap";
    putU32(pastTheEnd, 0);
    putU32(pastTheEnd, 28);
    putU32(pastTheEnd, 100);
    std::string twice = header;
    twice[5] = 2;
    for (int i = 0; i < 2; ++i) {
        twice += "name";
        putU32(twice, 0);
        putU32(twice, 44);
        putU32(twice, 0);
    }
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
        std::string detail;
    };
    const Case cases[] = {
        {"nothing", "", Kind::notAFont, ""},
        {"text", "hello, world", Kind::notAFont, ""},
        {"a collection", std::string("ttcf\0\1\0\0\0\0\0\0", 12), Kind::collection, ""},
        {"a directory cut short", header, Kind::cutShort, ""},
        {"a table past the end", pastTheEnd, Kind::cutShort, "cmap"},
        {"a table twice", twice, Kind::notAFont, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = FontFile::read(c.bytes);
        ASSERT_FALSE(file.ok());
        EXPECT_EQ(file.error(), (FontFileError{c.kind, c.detail}));
    }
    // The nearest whole font: the table inside the file.
    std::string inside = header + "cmap";
    putU32(inside, 0);
    putU32(inside, 28);
    putU32(inside, 4);
    inside += "abcd";
    const auto file = FontFile::read(inside);
    ASSERT_TRUE(file.ok()) << file.error().description();
    EXPECT_EQ(file->table("cmap"), "abcd");
    EXPECT_FALSE(file->table("name").has_value());
}

TEST(FontFile, WritesItsTablesInOrderWithTheirChecksums) {
    FontFile file = emptyFont();
    std::string head(54, '\0');
    head[8] = '\x7F';  // a stale checksum adjustment
    file.replace("name", "abc");
    file.replace("head", head);
    file.replace("cmap", "0123456");
    file.replace("name", "names");
    const std::string bytes = file.bytes();
    EXPECT_EQ(wholeChecksum(bytes), 0xB1B0AFBAu) << "the whole file sums as the format asks";
    EXPECT_EQ(bytes.size() % 4, 0u);
    const auto read = FontFile::read(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->table("name"), "names");
    EXPECT_EQ(read->table("cmap"), "0123456");
    EXPECT_EQ(u16(bytes, 4), 3);
    EXPECT_EQ(bytes.substr(12, 4), "cmap");
    EXPECT_EQ(bytes.substr(28, 4), "head");
    EXPECT_EQ(bytes.substr(44, 4), "name");
    // A table's checksum is of its words, the last one padded with zeros.
    EXPECT_EQ(u32(bytes, 16), 0x30313233u + 0x34353600u);
}

TEST(FontFamilyName, RenamesTheFamilyAndKeepsTheStyleAndTheOtherNames) {
    const std::string font = fileBytes(kDejaVuSansBold);
    ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is installed";
    const auto file = FontFile::read(font);
    ASSERT_TRUE(file.ok());
    const std::string_view names = file->table("name").value();
    const auto renamed = withFamilyName(names, "Nimbril Text Symbols");
    ASSERT_TRUE(renamed.ok()) << renamed.error().description();
    EXPECT_EQ(namesOf(*renamed, 1), std::vector<std::string>{"Nimbril Text Symbols"});
    EXPECT_EQ(namesOf(*renamed, 4), std::vector<std::string>{"Nimbril Text Symbols Bold"});
    EXPECT_EQ(namesOf(*renamed, 6), std::vector<std::string>{"NimbrilTextSymbols-Bold"});
    EXPECT_TRUE(namesOf(*renamed, 16).empty()) << "no typographic family names the old one";
    EXPECT_EQ(namesOf(*renamed, 2), namesOf(names, 2));
    EXPECT_EQ(namesOf(*renamed, 0), namesOf(names, 0)) << "the copyright";
    EXPECT_EQ(namesOf(*renamed, 13), namesOf(names, 13)) << "the licence";

    const auto cut = withFamilyName(names.substr(0, 40), "X");
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.error().kind, Kind::cutShort);
}

// The face leaves every character whose default presentation is emoji to the emoji face and keeps
// every other one on its own glyph; the rest of the font stays byte for byte.
TEST(TextSymbolFace, LeavesEmojiToTheEmojiFaceAndKeepsTheTextSymbols) {
    for (const char* path : {kDejaVuSans, kDejaVuSansBold}) {
        SCOPED_TRACE(path);
        const std::string font = fileBytes(path);
        ASSERT_FALSE(font.empty()) << "fonts-dejavu-core is installed";
        const auto face = textSymbolFace(font, "Nimbril Text Symbols");
        ASSERT_TRUE(face.ok()) << face.error().description();
        const auto original = FontFile::read(font);
        const auto made = FontFile::read(*face);
        ASSERT_TRUE(original.ok());
        ASSERT_TRUE(made.ok());
        const auto before = readUnicodeMap(original->table("cmap").value());
        const auto after = readUnicodeMap(made->table("cmap").value());
        ASSERT_TRUE(before.ok());
        ASSERT_TRUE(after.ok());

        struct Case {
            char32_t character;
            bool kept;
        };
        const Case cases[] = {
            {U'\u21A9', true},  {U'\u26A0', true},      {U'\u25B6', true},      {U'\u2714', true},
            {U'\u2600', true},  {U'\u2665', true},      {U'\u2197', true},      {U'\u2192', true},
            {U'\uFE0F', true},  {U'\u2615', false},     {U'\u26A1', false},     {U'\u2648', false},
            {U'\u2693', false}, {U'\U0001F600', false}, {U'\U0001F311', false}, {U'\U0001F431', false},
        };
        for (const Case& c : cases) {
            ASSERT_TRUE(glyphOf(*before, c.character).has_value())
                << "DejaVu Sans draws U+" << std::hex << unsigned(c.character);
            EXPECT_EQ(glyphOf(*after, c.character), c.kept ? glyphOf(*before, c.character) : std::nullopt)
                << "U+" << std::hex << unsigned(c.character);
        }
        std::size_t kept = 0;
        for (const CodeRange& run : *before)
            for (char32_t code = run.first; code <= run.last; ++code) {
                const auto glyph = glyphOf(*after, code);
                if (drawsAsEmoji(code)) {
                    EXPECT_FALSE(glyph.has_value()) << "U+" << std::hex << unsigned(code);
                } else if (glyph == run.firstGlyph + (code - run.first)) {
                    ++kept;
                } else {
                    ADD_FAILURE() << "U+" << std::hex << unsigned(code) << " keeps its glyph";
                }
            }
        EXPECT_GT(kept, 5000u);

        EXPECT_EQ(namesOf(made->table("name").value(), 1), std::vector<std::string>{"Nimbril Text Symbols"});
        for (const char* tag : {"glyf", "loca", "hmtx", "GSUB", "GPOS", "OS/2", "post", "maxp"})
            EXPECT_TRUE(made->table(tag) == original->table(tag)) << tag;
        EXPECT_EQ(wholeChecksum(*face), 0xB1B0AFBAu);
    }
}

TEST(TextSymbolFace, RefusesAFontWithoutItsMapOrItsNames) {
    FontFile noMap = emptyFont();
    noMap.replace("name", std::string(6, '\0'));
    FontFile noNames = emptyFont();
    noNames.replace("cmap", unicodeMapTable(std::vector<CodeRange>{{0x20, 0x7E, 3}}));
    FontFile whole = noNames;
    whole.replace("name", std::string(6, '\0'));
    struct Case {
        const char* name;
        std::string font;
        FontFileError error;
    };
    const Case cases[] = {
        {"no font", "not a font", {Kind::notAFont, ""}},
        {"no map", noMap.bytes(), {Kind::missingTable, "cmap"}},
        {"no names", noNames.bytes(), {Kind::missingTable, "name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto face = textSymbolFace(c.font, "Nimbril Text Symbols");
        ASSERT_FALSE(face.ok());
        EXPECT_EQ(face.error(), c.error);
    }
    const auto face = textSymbolFace(whole.bytes(), "Nimbril Text Symbols");
    ASSERT_TRUE(face.ok()) << face.error().description();
    const auto made = FontFile::read(*face);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(namesOf(made->table("name").value(), 4), std::vector<std::string>{"Nimbril Text Symbols Regular"});
}

}  // namespace text_symbol_face_test
}  // namespace nimbril
