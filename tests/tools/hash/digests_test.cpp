#include "app/tools/hash/digests.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace nimbril {
namespace digests_test {

using testing::TempFolderTest;

const Digests::Result kABC{"900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
                           "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
                           "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                           "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"};
const Digests::Result kEmpty{"d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
                             "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
                             "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                             "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"};

TEST(Digests, ThePublishedTestVectors) {
    EXPECT_EQ(Digests::of("abc"), kABC);
    EXPECT_EQ(Digests::of(""), kEmpty);
    Digests::Hashers pieces;
    pieces.update("a");
    pieces.update("");
    pieces.update("bc");
    EXPECT_EQ(pieces.finalize(), kABC) << "fed in pieces, the same digests";
    EXPECT_NE(Digests::of("abc\n"), kABC) << "no line break is added or taken away";
}

TEST(Digests, AlgorithmsInTheirOrder) {
    std::string titles;
    for (Digests::Algorithm algorithm : Digests::allAlgorithms) {
        titles += std::string(Digests::title(algorithm)) + " ";
        EXPECT_EQ(kABC.hex(algorithm).size(), Digests::hexLength(algorithm));
    }
    EXPECT_EQ(titles, "MD5 SHA-1 SHA-256 SHA-512 ");
    EXPECT_EQ(kABC.match(kABC.sha1), Digests::Algorithm::sha1);
    EXPECT_EQ(kABC.match(kABC.sha512), Digests::Algorithm::sha512);
    EXPECT_EQ(kABC.match("abc"), std::nullopt);
    EXPECT_EQ(kABC.match(""), std::nullopt);
}

class DigestsOfFiles : public TempFolderTest {};

TEST_F(DigestsOfFiles, ReadsInChunksAndAsksBeforeEachOne) {
    std::string content(3 * 1048576 + 5, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7919 % 251);
    const auto file = m_temp.write("big.bin", content);
    int asked = 0;
    const auto whole = Digests::ofFile(file, 1048576, [&] {
        ++asked;
        return false;
    });
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value(), Digests::of(content));
    EXPECT_EQ(asked, 4) << "three full chunks and the rest";

    asked = 0;
    const auto stopped = Digests::ofFile(file, 1048576, [&] { return ++asked == 2; });
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().kind, Digests::FileError::Kind::cancelled);
    EXPECT_EQ(asked, 2) << "no chunk read after the stop";

    const auto empty = Digests::ofFile(m_temp.write("empty", ""), 1048576);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), kEmpty);
}

TEST_F(DigestsOfFiles, UnreadableFilesSayWhy) {
    const auto missing = Digests::ofFile(folder / "missing", 1048576);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), (Digests::FileError{Digests::FileError::Kind::unreadable, ENOENT}));
    const auto directory = Digests::ofFile(folder, 1048576);
    ASSERT_FALSE(directory.ok());
    EXPECT_EQ(directory.error(), (Digests::FileError{Digests::FileError::Kind::unreadable, EISDIR}));
}

struct NormalCase {
    std::string pasted;
    std::string normalized;
};

class ExpectedHashes : public ::testing::TestWithParam<NormalCase> {};

TEST_P(ExpectedHashes, AreBroughtDownToTheirDigits) {
    EXPECT_EQ(Digests::normalized(GetParam().pasted), GetParam().normalized) << GetParam().pasted;
}

const std::string kSHA256 = kABC.sha256;

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string colonPairs(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) out += (i ? ":" : "") + hex.substr(i, 2);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpectedHashes,
    ::testing::Values(NormalCase{"SHA256 (notes.txt) = " + kSHA256, kSHA256},
                      NormalCase{kSHA256 + "  notes.txt\n", kSHA256}, NormalCase{"sha256:" + upper(kSHA256), kSHA256},
                      NormalCase{"SHA-256: " + kSHA256, kSHA256}, NormalCase{colonPairs(upper(kSHA256)), kSHA256},
                      NormalCase{"ba78 16bf 8f01", "ba7816bf8f01"}, NormalCase{"md5:", ""}, NormalCase{" \n ", ""},
                      NormalCase{"xyz", "xyz"}, NormalCase{"abc", "abc"}, NormalCase{"md5:sha1:abc", "sha1abc"},
                      NormalCase{"sha512:md5:ab", "ab"}, NormalCase{"ab\u00A0cd", "abcd"}));

}  // namespace digests_test
}  // namespace nimbril
