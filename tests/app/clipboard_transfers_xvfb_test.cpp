// Copies too long to keep or to paste, and copies in an older form, as the running application
// meets them on an X server of the test's own with the Clipboard History card in the layout: xclip
// serves one transfer at a time, so every text given up must still be taken to its end, and
// another program then reads the whole copy; a text offered only as COMPOUND_TEXT is pasted and
// kept as UTF-8, and a copy without text says so.

#include "tests/app/running_app_fixture.h"

#include "app/design/paste_notice.h"
#include "app/design/text_entry_qml.h"
#include "app/layout/notch_layout.h"
#include "app/notch/notch_window_controller.h"
#include "app/sources/builtins/clipboard/clip_history.h"
#include "app/sources/source_host.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/platform/x11/xclip_owner.h"
#include "tests/support/health_poller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <string>

namespace nimbril::testing {
namespace clipboard_transfers_xvfb_test {

using Manner = SelectionOwner::Manner;
using std::chrono::milliseconds;

// Far under the seconds a whole copy takes to come by another program; the sanitizers make every
// step dearer.
#if defined(NIMBRIL_SANITIZED_APP)
constexpr double kWorstMilliseconds = 400;
#else
constexpr double kWorstMilliseconds = 100;
#endif

class ClipboardTransfersTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        std::ifstream file(temp / "support" / "webhook.json");
        const auto json = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(json.is_object());
        port = static_cast<std::uint16_t>(json.value("port", 0));
        token = json.value("token", std::string());
        // The history reads every copy, as it does for a person who keeps its card.
        ClipHistory::shared().setClips({});
        NotchLayout layout = root->layoutStore().layout();
        layout.pin("builtin.clipboardhistory", LayoutSide::Left);
        root->layoutStore().replace(layout);
        ASSERT_TRUE(root->sourceHost().isRunning("builtin.clipboardhistory"));
        root->notches()->withActiveController([&](NotchWindowController& notch) { notch.openTool("tool.hash"); });
        ASSERT_TRUE(eventually([&] {
            const auto fields = shown(QStringLiteral("textInputEditor"));
            return !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
        })) << "Hash's field takes the keys";
        field = shown(QStringLiteral("textInputEditor")).front();
    }
    QString notice() const {
        const PasteNotice* shown = PasteNotice::of(field);
        return shown ? shown->text() : QString();
    }
    std::string hashText() {
        const auto session = root->toolSessions().find("tool.hash");
        return session ? session->values().text("text").value_or("") : std::string();
    }
    static std::string newestClip() {
        const auto& clips = ClipHistory::shared().clips();
        return clips.empty() || !clips.front().text ? std::string() : *clips.front().text;
    }
    // xclip takes the clipboard with `text`, while the application's events run.
    std::unique_ptr<XclipOwner> ownedByXclip(const std::string& text) {
        auto taking = std::async(std::launch::async, [&] { return std::make_unique<XclipOwner>(display, text); });
        runEvents(30, [&] { return taking.wait_for(milliseconds(0)) == std::future_status::ready; });
        return taking.get();
    }
    // What another program reads from the clipboard, while the application's events run. xclip
    // drops a request that comes while it still sends a given-up transfer's last parts, so a read
    // with no answer is asked again; an owner left waiting for ever answers none of them.
    std::optional<XclipRead> readByAnother() {
        std::optional<XclipRead> read;
        for (int attempt = 0; attempt < 3 && !read; ++attempt) {
            auto reading = std::async(std::launch::async, [this] { return xclipRead(display, milliseconds(5000)); });
            runEvents(8, [&] { return reading.wait_for(milliseconds(0)) == std::future_status::ready; });
            read = reading.get();
        }
        return read;
    }
    QQuickItem* field = nullptr;
    std::uint16_t port = 0;
    std::string token;
};

// xclip serves one transfer at a time, and waits for each of its parts to be taken: a text over
// the history's limit, then one over the paste's, each given up, leave it free for another program,
// which reads the whole copy; the first still pastes whole, the second puts nothing in and says so.
TEST_F(ClipboardTransfersTest, TextsGivenUpLeaveXclipFreeForOtherPrograms) {
    const auto text = [](std::size_t size) {
        std::string made;
        made.reserve(size + 100);
        for (int i = 0; made.size() < size; ++i) made += "line " + std::to_string(i) + " of the copied text\n";
        return made;
    };
    // Made before the local API is watched: the test's own work holds the application's thread.
    const std::string overTheHistory = text(4'500'000);
    const std::string overThePaste = text(TextEntryQml::kPasteLimit + 500'000);
    HealthPoller poller(port, token, milliseconds(20));
    const auto readWholeByAnother = [&](const std::string& copied, const char* after) {
        const auto other = readByAnother();
        ASSERT_TRUE(other.has_value()) << "another program's read did not end, " << after;
        EXPECT_TRUE(other->bytes == copied) << other->bytes.size() << " bytes of " << copied.size() << ", " << after;
        std::cerr << "another program read " << copied.size() << " bytes " << after << " in " << other->took.count()
                  << " ms\n";
    };
    {
        const auto owner = ownedByXclip(overTheHistory);
        ASSERT_TRUE(owner->owns());
        // The history's poll reads it, once a second.
        runEvents(2.5);
        EXPECT_EQ(newestClip(), "") << "too long to keep";
        ASSERT_NO_FATAL_FAILURE(readWholeByAnother(overTheHistory, "after the history gave it up"));
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return hashText().size() == overTheHistory.size(); })) << hashText().size();
        EXPECT_TRUE(hashText() == overTheHistory);
    }
    root->toolSessions().find("tool.hash")->setValue(ToolValue::text("kept"), "text");
    ASSERT_TRUE(eventually([&] { return field->property("text").toString() == QStringLiteral("kept"); }));
    {
        const auto owner = ownedByXclip(overThePaste);
        ASSERT_TRUE(owner->owns());
        runEvents(2.5);
        ASSERT_NO_FATAL_FAILURE(readWholeByAnother(overThePaste, "after the history gave it up"));
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] {
            return notice() == QStringLiteral("The copied text is longer than 32 MiB, too long to paste.");
        })) << notice().toStdString();
        EXPECT_EQ(hashText(), "kept") << "nothing of it went in";
        ASSERT_NO_FATAL_FAILURE(readWholeByAnother(overThePaste, "after the paste gave it up"));
    }
    ASSERT_TRUE(poller.stop([](const std::function<bool()>& done) { return runEvents(10, done); }));
    EXPECT_EQ(poller.failed(), 0);
    std::cerr << "worst health answer beside the given-up texts: " << poller.worstMilliseconds() << " ms\n";
    EXPECT_LT(poller.worstMilliseconds(), 2.5 * kWorstMilliseconds) << "the local API answered throughout";
}

// A text offered only as COMPOUND_TEXT is pasted and kept as UTF-8; a copy that holds no text
// puts nothing in, and the field says so.
TEST_F(ClipboardTransfersTest, TextInAnOlderFormIsPastedAndACopyWithoutTextSaysSo) {
    {
        // ASCII, then Cyrillic in ISO 8859-5, then Latin-1 again.
        SelectionOwner compound(display, Manner::OnlyForm,
                                "abc \x1b\x2d\x4c\xbf\xe0\xd8\xd2\xd5\xe2 \x1b\x2d\x41"
                                "caf\xe9",
                                0, {.form = "COMPOUND_TEXT"});
        ASSERT_TRUE(compound.connected());
        const std::string expected = "abc \u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9";
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return hashText() == expected; })) << hashText();
        ASSERT_TRUE(eventually([&] { return newestClip() == expected; })) << newestClip();
    }
    {
        // xclip gives the image's bytes whatever is asked, in the image's type.
        XclipOwner image(display, "\x89PNG\r\n", "image/png");
        ASSERT_TRUE(image.owns());
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] {
            return notice() == QStringLiteral("The clipboard holds no text that can be pasted.");
        })) << notice().toStdString();
        EXPECT_EQ(hashText(), "abc \u041f\u0440\u0438\u0432\u0435\u0442 caf\u00e9") << "nothing went in";
    }
}

}  // namespace clipboard_transfers_xvfb_test
}  // namespace nimbril::testing
