#include <gtest/gtest.h>

#include "app/model/clipboard_kind.h"

namespace nimbril {
namespace clipboard_kind_test {

TEST(ClipboardKind, NamesInOrderAndExact) {
    const char* names[] = {"json", "jwt", "url", "base64", "timestamp", "color", "uuid", "curl"};
    ASSERT_EQ(std::size(names), kAllClipboardKinds.size());
    for (std::size_t i = 0; i < kAllClipboardKinds.size(); ++i) {
        EXPECT_EQ(rawValue(kAllClipboardKinds[i]), names[i]);
        EXPECT_EQ(clipboardKindFromName(names[i]), kAllClipboardKinds[i]);
    }
    for (const char* bad : {"JSON", " json", "yaml", ""}) EXPECT_FALSE(clipboardKindFromName(bad)) << bad;
}

}  // namespace clipboard_kind_test
}  // namespace nimbril
