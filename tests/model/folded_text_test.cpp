#include <gtest/gtest.h>

#include <string>

#include "app/model/folded_text.h"

namespace nimbril {
namespace folded_text_test {

TEST(FoldedText, CaseAndDiacriticsFoldAway) {
    struct Case {
        std::string text;
        std::string folded;
    };
    const Case cases[] = {
        {"Zürich", "zurich"},
        {"São Paulo", "sao paulo"},
        {"Zu\u0308rich", "zurich"},  // a combining mark folds like the precomposed letter
        {"ÅLESUND", "alesund"},
        {"Straße", "strasse"},
        {"東京", "東京"},
        {"", ""},
        {"\xFF\xFE", "\xFF\xFE"},  // not UTF-8: unchanged
    };
    for (const Case& c : cases) EXPECT_EQ(foldedText(c.text), c.folded) << c.text;
}

}  // namespace folded_text_test
}  // namespace nimbril
