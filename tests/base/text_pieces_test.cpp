#include <gtest/gtest.h>

#include "app/base/text_pieces.h"

namespace nimbril {
namespace text_pieces_test {

TEST(TextPiecesTest, EmptyPiecesAreLeftOut) {
    using V = std::vector<std::string_view>;
    struct Case {
        const char* text;
        char separator;
        V pieces;
    };
    const Case cases[] = {
        {"", '/', {}},
        {"/", '/', {}},
        {"//usr//bin/", '/', {"usr", "bin"}},
        {"1.2.3", '.', {"1", "2", "3"}},
        {"a\n\nb\n", '\n', {"a", "b"}},
        {"plain", '/', {"plain"}},
    };
    for (const auto& c : cases) EXPECT_EQ(nonEmptyPieces(c.text, c.separator), c.pieces) << c.text;
}

}  // namespace text_pieces_test
}  // namespace nimbril
