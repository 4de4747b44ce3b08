// A paste into a text field reads another program's clipboard as UTF-8 bytes of its own, and asks
// Qt's reading only where that may still find a text: never after the owner kept it waiting.

#include "app/design/text_entry_qml.h"
#include "app/platform/x11/x11_selection_text.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/selection_owner.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nimbril {
namespace paste_text_xvfb_test {

using testing::SelectionOwner;
using Manner = SelectionOwner::Manner;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds timeout(300);

TEST(PasteText, TakesTheOwnersBytesAndAsksQtOnlyWhereItMayFindMore) {
    const std::string display = testing::qtOnXvfb();
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    auto connection = XcbConnection::open(display);
    ASSERT_TRUE(connection.ok());
    X11SelectionText reader(std::move(connection.value()));
    int setter = 0;
    TextEntryQml::setPastedBytes(&setter, [&](bool selection) { return reader.read(selection, timeout, 1 << 20); });

    struct Case {
        const char* name;
        Manner manner;
        std::string text;
        QString pasted;
        // What the owner was asked for: only our reader's UTF8_STRING, or Qt's reading after it too.
        bool qtAsked;
    };
    const Case cases[] = {
        {"a mark and CRLF", Manner::Utf8, "\uFEFFa\r\nb", QStringLiteral(u"\uFEFFa\r\nb"), false},
        {"STRING only", Manner::LatinOnly, "caf\xE9", QStringLiteral(u"caf\u00E9"), true},
        {"never answers", Manner::Silent, "", QString(), false},
        {"in parts, broken off", Manner::BreaksOff, std::string(3000, 'x'), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionOwner owner(display, c.manner, c.text, 1000);
        ASSERT_TRUE(owner.connected());
        const Clock::time_point start = Clock::now();
        const QString pasted = TextEntryQml::create(nullptr, nullptr)->pasteText(false);
        const auto took = Clock::now() - start;
        EXPECT_EQ(pasted, c.pasted);
        const std::vector<std::string> requests = owner.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.front(), "UTF8_STRING");
        EXPECT_EQ(requests.size() > 1, c.qtAsked) << requests.size() << " requests";
        // Qt's own reading would wait seconds more for an owner that keeps it waiting.
        if (!c.qtAsked) {
            EXPECT_LT(took, timeout * 3 / 2);
        }
    }
    TextEntryQml::clearPastedBytes(&setter);
}

}  // namespace paste_text_xvfb_test
}  // namespace nimbril
