#include "app/tools/codecs/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbril {
namespace text_codec_test {

using TextCodec::Format;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out += static_cast<char>(value);
    return out;
}

TEST(TextCodecTest, EncodesEachFormat) {
    struct Case {
        const char* text;
        Format format;
        const char* encoded;
    };
    const Case cases[] = {
        {"Hi?", Format::base64, "SGk/"},
        {"Hi?", Format::base64url, "SGk_"},
        {"ab", Format::base64, "YWI="},
        {"ab", Format::base64url, "YWI"},
        {"", Format::base64, ""},
        {"a b&c/é", Format::url, "a%20b%26c%2F%C3%A9"},
        {"a b&c/é", Format::fullURL, "a%20b&c/%C3%A9"},
        {"https://h/p q?x=[1]#\"%", Format::fullURL, "https://h/p%20q?x=%5B1%5D#%22%25"},
        {"-._~", Format::url, "-._~"},
        {"Tom & Jerry's <b>", Format::html, "Tom &amp; Jerry&#39;s &lt;b&gt;"},
        {"say \"hi\"", Format::html, "say &quot;hi&quot;"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec::encode(c.text, c.format), c.encoded) << c.text;
}

TEST(TextCodecTest, DecodesOrSaysWhyNot) {
    struct Case {
        std::string text;
        Format format;
        std::string decoded;  // empty when it fails
        std::string failure;
    };
    const Case cases[] = {
        {"SGVsbG8=", Format::base64, "Hello", ""},
        {"SGVsbG8", Format::base64, "Hello", ""},
        {"SGVs\nbG8 =", Format::base64, "Hello", ""},
        {"SGk_", Format::base64, "Hi?", ""},
        {"SGk/", Format::base64url, "Hi?", ""},
        {"SGVs\u00A0bG8=", Format::base64, "Hello", ""},
        {"SGVsbG8#d29ybGQ=", Format::base64, "", "Not Base64: '#' at position 8 isn’t a Base64 character"},
        {"SGVsbG8#d29ybGQ=", Format::base64url, "", "Not Base64URL: '#' at position 8 isn’t a Base64URL character"},
        {"SGVs bG8é", Format::base64, "", "Not Base64: 'é' at position 8 isn’t a Base64 character"},
        {"A", Format::base64, "", "Not Base64: it’s one character too long or too short"},
        {" \n\t ", Format::base64, "", "There’s nothing to decode"},
        {"a=b", Format::base64, "", "Not Base64: '=' at position 2 isn’t a Base64 character"},
        {"YWJj===", Format::base64, "", "Not Base64: '=' at position 5 isn’t a Base64 character"},
        {"a%20b+c", Format::url, "a b+c", ""},
        {"a%2Fb", Format::fullURL, "a/b", ""},
        {"100%", Format::url, "", "Not URL-encoded: '%' at position 4 isn’t an escape"},
        {"%zz", Format::url, "", "Not URL-encoded: '%zz' at position 1 isn’t an escape"},
        {"é%2", Format::url, "", "Not URL-encoded: '%2' at position 2 isn’t an escape"},
        {"%41%E9", Format::url, "", "Not URL-encoded: its escapes don’t spell valid UTF-8 text"},
        {"%E9", Format::url, "", "Not URL-encoded: its escapes don’t spell valid UTF-8 text"},
        {"&lt;b&gt;", Format::html, "<b>", ""},
    };
    for (const Case& c : cases) {
        const auto decoded = TextCodec::decode(c.text, c.format);
        if (c.failure.empty()) {
            ASSERT_TRUE(decoded.ok()) << c.text << ": " << decoded.error().message;
            EXPECT_EQ(decoded->kind, TextCodec::Decoded::Kind::text) << c.text;
            EXPECT_EQ(decoded->value, c.decoded) << c.text;
        } else {
            ASSERT_FALSE(decoded.ok()) << c.text;
            EXPECT_EQ(decoded.error().message, c.failure) << c.text;
        }
    }
}

TEST(TextCodecTest, BytesThatAreNotTextDecodeAsBytes) {
    const std::string png = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13});
    const auto decoded = TextCodec::decode(TextCodec::encode(png, Format::base64), Format::base64);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded->kind, TextCodec::Decoded::Kind::bytes);
    EXPECT_EQ(decoded->value, png);
}

TEST(TextCodecTest, HTMLReferencesAreReadAndOthersLeftAlone) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"&lt;b&gt; &amp;amp; &#x1F600; &#65; &bogus; & done", "<b> &amp; 😀 A &bogus; & done"},
        {"&abcdefghijklmn;", "&abcdefghijklmn;"},
        {"&#xD800; &#1114112; &#x110000;", "&#xD800; &#1114112; &#x110000;"},
        {"&AMP; &Amp; &hearts;&check;", "&AMP; &Amp; ♥✓"},
        {"&&amp;", "&&"},
        {"&x &lt;", "&x <"},
        {"no references", "no references"},
        {"&#; &#x; &#12a;", "&#; &#x; &#12a;"},
        {"&nbsp;&euro;&mdash;", "\u00A0€—"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec::htmlDecode(c.text), c.decoded) << c.text;
}

TEST(TextCodecTest, TellsWhatLooksEncoded) {
    const std::string randomish = TextCodec::encode(
        bytes({0x00, 0xFF, 0x10, 0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0b, 0x0c, 0x0e,
               0x0f, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
               0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0x9b, 0x9c, 0x9d, 0x9e, 0x9f}),
        Format::base64);
    ASSERT_EQ(randomish.size(), 64u);
    struct Case {
        std::string text;
        Format format;
        bool looks;
    };
    const Case cases[] = {
        {"test", Format::base64, false},
        {"dGVzdA==", Format::base64, true},
        {"hello world", Format::base64, false},
        {"hello", Format::base64, false},
        {"aGVsbG8=", Format::base64, true},
        {"  aGVs\nbG8=\n", Format::base64url, true},
        {"aGVs\tbG8=", Format::base64, false},
        {randomish, Format::base64, true},
        {randomish.substr(0, 60), Format::base64, false},
        {"AAECAwQFBgc=", Format::base64, true},
        {"a%2Fb", Format::url, true},
        {"100%", Format::url, false},
        {"%4g", Format::fullURL, false},
        {"Tom &amp; Jerry", Format::html, true},
        {"Tom & Jerry", Format::html, false},
        {"&#65; &#x4A;", Format::html, true},
        {"&#; &1a;", Format::html, false},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec::looksEncoded(c.text, c.format), c.looks) << c.text;
}

TEST(TextCodecTest, PrintableTextKeepsTextAndRefusesControlsAndBadUTF8) {
    struct Case {
        std::string bytes;
        bool printable;
    };
    const Case cases[] = {
        {bytes({0x48, 0x69, 0x09, 0x0A}), true},
        {bytes({0x48, 0x00}), false},
        {"é", true},
        {bytes({0xC3, 0x28}), false},
        {"", false},
        {"a\x7f", false},
        {"a\r\n", true},
        {"\xEF\xBF\xBD", false},
        {"\xC2\x85", true},
    };
    for (const Case& c : cases) {
        const auto text = TextCodec::printableText(c.bytes);
        EXPECT_EQ(text.has_value(), c.printable) << c.bytes;
        if (text) {
            EXPECT_EQ(*text, c.bytes);
        }
    }
}

TEST(TextCodecTest, KnowsFilesByTheirFirstBytes) {
    struct Case {
        std::string bytes;
        std::optional<std::string_view> kind;
    };
    const Case cases[] = {
        {bytes({0x89, 0x50, 0x4E, 0x47, 0x0D}), "a PNG image"},
        {bytes({0xFF, 0xD8, 0xFF, 0xE0}), "a JPEG image"},
        {"GIF89a", "a GIF image"},
        {"%PDF-1.7", "a PDF"},
        {bytes({0x50, 0x4B, 0x03, 0x04}), "a ZIP archive"},
        {bytes({0x1F, 0x8B, 0x08}), "gzip data"},
        {"RIFF\x10\0\0\0WEBP", "a RIFF file (WebP, WAV)"},
        {bytes({0x89, 0x50, 0x4E}), std::nullopt},
        {"plain", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCodec::fileKind(c.bytes), c.kind) << c.bytes;
}

TEST(TextCodecTest, HexDumpsEightBytesALine) {
    EXPECT_EQ(TextCodec::hexDump("Hello, world!\n", 512),
              "0000  48 65 6c 6c 6f 2c 20 77  Hello, w\n"
              "0008  6f 72 6c 64 21 0a        orld!.");
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += static_cast<char>(i);
    EXPECT_EQ(TextCodec::hexDump(twenty, 16),
              "0000  00 01 02 03 04 05 06 07  ........\n"
              "0008  08 09 0a 0b 0c 0d 0e 0f  ........\n"
              "…");
    EXPECT_EQ(TextCodec::hexDump(std::string(0x10008, 'A'), 0x10008).substr(0x2000 * 40, 6), "10000 ");
    EXPECT_EQ(TextCodec::hexDump("", 16), "");
}

TEST(TextCodecTest, NamesAndTitlesOfFormatsAndDirections) {
    for (const Format format : TextCodec::kFormats)
        EXPECT_EQ(TextCodec::formatNamed(TextCodec::rawValue(format)), format);
    EXPECT_EQ(TextCodec::title(Format::fullURL), "Full URL");
    EXPECT_EQ(TextCodec::title(Format::base64url), "Base64URL");
    EXPECT_EQ(TextCodec::formatNamed("Base64"), std::nullopt);
    EXPECT_EQ(TextCodec::directionNamed("auto"), TextCodec::Direction::automatic);
    EXPECT_EQ(TextCodec::directionNamed("sideways"), std::nullopt);
}

}  // namespace text_codec_test
}  // namespace nimbril
