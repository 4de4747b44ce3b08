#include <gtest/gtest.h>

#include "app/base/byte_words.h"

#include <string>

namespace nimbril {
namespace byte_words_test {

// Every byte value in every place of a word among neighbours of every kind, against the test
// byte by byte: a borrow between bytes must neither find what is absent nor hide what is there.
TEST(ByteWords, EveryByteInEveryPlace) {
    const unsigned char neighbours[] = {0x00, 0x01, 0x1F, 0x20, 0x21, 0x7F, 0x80, 0xFF};
    const unsigned char limits[] = {0x01, 0x0E, 0x20, 0x80};
    const unsigned char values[] = {0x00, 0x22, 0x2F, 0x5C, 0x7F, 0x80, 0xC2, 0xE2, 0xFF};
    for (unsigned char neighbour : neighbours) {
        for (std::size_t place = 0; place < byte_words::kSize; ++place) {
            for (int b = 0; b < 256; ++b) {
                std::string bytes(byte_words::kSize, static_cast<char>(neighbour));
                bytes[place] = static_cast<char>(b);
                const std::uint64_t word = byte_words::load(bytes.data());
                bool high = false;
                for (char c : bytes) high |= static_cast<unsigned char>(c) >= 0x80;
                ASSERT_EQ(byte_words::anyHigh(word), high) << b << " at " << place;
                for (unsigned char limit : limits) {
                    bool below = false;
                    for (char c : bytes) below |= static_cast<unsigned char>(c) < limit;
                    ASSERT_EQ(byte_words::anyBelow(word, limit), below) << b << " at " << place << " below " << +limit;
                }
                for (unsigned char value : values) {
                    bool equal = false;
                    for (char c : bytes) equal |= static_cast<unsigned char>(c) == value;
                    ASSERT_EQ(byte_words::anyEqual(word, value), equal) << b << " at " << place << " is " << +value;
                }
            }
        }
    }
}

}  // namespace byte_words_test
}  // namespace nimbril
