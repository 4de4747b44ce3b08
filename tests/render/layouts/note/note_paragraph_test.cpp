#include <gtest/gtest.h>

#include "app/render/layouts/note/note_paragraph.h"

namespace nimbril {
namespace note_paragraph_test {

TEST(NoteParagraphTest, TheParagraphAroundACharacterTrimmedAndNoneWhenBlank) {
    const QString text = QStringLiteral("  first line \n\n second\nlast");
    struct Case {
        int position;
        std::optional<NoteParagraph> paragraph;
    };
    const Case cases[] = {
        {0, NoteParagraph{0, "first line"}},
        {13, NoteParagraph{0, "first line"}},  // the line break ends the first paragraph
        {14, std::nullopt},                    // the blank line
        {17, NoteParagraph{15, "second"}},
        {27, NoteParagraph{23, "last"}},
        {99, NoteParagraph{23, "last"}},
    };
    for (const Case& c : cases) EXPECT_EQ(noteParagraphAt(text, c.position), c.paragraph) << c.position;
    EXPECT_EQ(noteParagraphAt(QString(), 0), std::nullopt);
    EXPECT_EQ(noteParagraphAt(QStringLiteral("a\n"), 2), std::nullopt);
}

}  // namespace note_paragraph_test
}  // namespace nimbril
