// The developer tools in the running application: the composition root over the application's own
// platform registers the real JWT and hash tools, a copied token opens decoded on the active notch,
// a file handed to the hash tool is read away from the main thread, and texts another program
// copies reach the clipboard history recognised, with a token's offer opening the JWT tool.

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/base/file_url.h"
#include "app/notch/qt_notch_sites.h"
#include "app/platform/clock.h"
#include "app/layout/notch_layout.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/clipboard/clip_history.h"
#include "app/sources/source_host.h"
#include "app/tools/hash/digests.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"
#include "tests/app/running_app_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace nimbril::testing {
namespace developer_tools_xvfb_test {

class DeveloperToolsTest : public RunningAppTest {
protected:
    // The session of `tool` once its answer has blocks.
    std::shared_ptr<ToolSession> answered(const std::string& tool) {
        std::shared_ptr<ToolSession> session;
        runEvents(20, [&] {
            session = root->toolSessions().find(tool);
            return session && !session->isRunning() && !session->blocks().empty();
        });
        return session;
    }

    bool openOnANotch(const char* tool) {
        return runEvents(10, [&] {
            for (QtNotchSite* notch : root->notchSites()->installed())
                if (notch->viewModel().openToolID() == QString::fromLatin1(tool)) return true;
            return false;
        });
    }
};

TEST_F(DeveloperToolsTest, TheRealToolsAreRegistered) {
    EXPECT_NE(dynamic_cast<JWTTool*>(root->tools().tool("tool.jwt").get()), nullptr);
    EXPECT_NE(dynamic_cast<HashTool*>(root->tools().tool("tool.hash").get()), nullptr);
    for (const char* id : {"tool.timestamp", "tool.uuid"}) {
        const auto tool = root->tools().tool(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_EQ(dynamic_cast<PlaceholderTool*>(tool.get()), nullptr) << id;
    }
}

TEST_F(DeveloperToolsTest, ACopiedTokenOpensDecodedOnTheActiveNotch) {
    const std::string token =
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
        "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
        "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString copied = QString::fromStdString("Bearer " + token + "\n");
    clipboard->setText(copied);
    ASSERT_TRUE(runEvents(10, [&] { return clipboard->text() == copied; }));
    // The road the clipboard history's "Decode JWT" takes: its source asks the host for the tool
    // with the copied text.
    root->sourceHost().onOpenTool("tool.jwt", ToolInput::text(clipboard->text().trimmed().toStdString()));
    EXPECT_TRUE(openOnANotch("tool.jwt"));

    const auto session = answered("tool.jwt");
    ASSERT_NE(session, nullptr);
    const auto& blocks = session->blocks();
    EXPECT_EQ(blocks, JWTTool::blocks("Bearer " + token, SystemClock().now(), {}, {}));
    ASSERT_EQ(blocks.size(), 7u);
    EXPECT_EQ(blocks[0], ToolBlock::status("No expiry", Tone::Neutral));
    EXPECT_EQ(blocks[2], (ToolBlock{ToolBlock::Table{{{"alg", "HS256"}, {"typ", "JWT"}}}}));
    const auto* claims = blocks[4].as<ToolBlock::Table>();
    ASSERT_NE(claims, nullptr);
    ASSERT_EQ(claims->rows.size(), 3u);
    EXPECT_EQ(claims->rows[1], (ToolPair{"name", "John Doe"}));
    EXPECT_EQ(claims->rows[2].name, "iat");
    EXPECT_NE(claims->rows[2].value.find("2018"), std::string::npos) << claims->rows[2].value;
    EXPECT_EQ(blocks[5], ToolBlock{ToolBlock::Heading{"Signature · not verified"}});
}

TEST_F(DeveloperToolsTest, AFileHandedToTheHashToolIsReadOffTheMainThread) {
    // A pipe read on the main thread would stop it until someone writes: the test writes into it
    // from the main thread only once the tool is waiting on it.
    const auto pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << errno;
    root->sourceHost().onOpenTool("tool.hash", ToolInput::files({fileAddressOf(pipe)}));
    EXPECT_TRUE(openOnANotch("tool.hash"));
    int writer = -1;
    ASSERT_TRUE(runEvents(10, [&] {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return writer >= 0;
    })) << "the tool opens the pipe to read it";
    const auto session = root->toolSessions().find("tool.hash");
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->isRunning());
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    ::close(writer);
    ASSERT_TRUE(runEvents(10, [&] { return !session->isRunning() && session->blocks().size() == 2; }));
    EXPECT_EQ(session->blocks(), HashTool::blocks(Digests::of("abc"), "pipe · Zero KB", ""));

    // A plain file, with the expected hash typed after it: the digests come back each time.
    const auto notes = temp.write("notes.txt", "abc");
    root->sourceHost().onOpenTool("tool.hash", ToolInput::files({fileAddressOf(notes)}));
    ASSERT_TRUE(runEvents(10, [&] {
        const auto& blocks = session->blocks();
        return !session->isRunning() && !blocks.empty() &&
               blocks.front() == ToolBlock{ToolBlock::Heading{"notes.txt · 3 bytes"}};
    }));
    session->setValue(ToolValue::text("sha256:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"),
                      "expected");
    ASSERT_TRUE(runEvents(10, [&] {
        const auto& blocks = session->blocks();
        return !blocks.empty() && blocks.front() == ToolBlock::status("Matches the SHA-256", Tone::Positive);
    }));
    EXPECT_EQ(session->blocks(),
              HashTool::blocks(Digests::of("abc"), "notes.txt · 3 bytes",
                               "sha256:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

TEST_F(DeveloperToolsTest, CopiedTextsReachTheClipboardHistoryRecognisedAndATokenOpensTheJWTTool) {
    ClipHistory::shared().setClips({});
    NotchLayout layout = root->layoutStore().layout();
    layout.pin("builtin.clipboardhistory", LayoutSide::Left);
    root->layoutStore().replace(layout);
    ASSERT_TRUE(root->sourceHost().isRunning("builtin.clipboardhistory"));

    const std::string token =
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
        "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
        "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c";
    const struct {
        const char* name;
        std::string text;
        std::optional<ClipboardKind> tool;
        bool isPrivate;
    } cases[] = {
        {"prose", "lunch at noon", std::nullopt, false},
        {"a JSON document", "{\"a\": [1, 2]}", ClipboardKind::Json, false},
        {"a password in JSON", R"({"password":"hunter22"})", ClipboardKind::Json, true},
        {"an address", "http://localhost:8080/x", ClipboardKind::Url, false},
        {"a cURL command", "curl -X POST https://a.b/c\n", ClipboardKind::Curl, false},
        {"a colour", "#7c3aed", ClipboardKind::Color, false},
        {"a time", "1685577600", ClipboardKind::Timestamp, false},
        {"a UUID", "F47AC10B-58CC-4372-A567-0E02B2C3D479", ClipboardKind::Uuid, false},
        {"a setting with a token", "GITHUB_TOKEN=abcd1234", std::nullopt, true},
        {"a token", token + "\n", ClipboardKind::Jwt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ownClipboard(c.text));
        ASSERT_TRUE(runEvents(20, [&] {
            const auto& clips = ClipHistory::shared().clips();
            return !clips.empty() && clips.front().text == c.text;
        })) << "the history records the copy";
        const Clip& clip = ClipHistory::shared().clips().front();
        EXPECT_EQ(clip.tool, c.tool);
        EXPECT_EQ(clip.isPrivate, c.isPrivate);
    }

    // The card offers the newest clip's tool; pressing it opens the tool with the trimmed token.
    VeskPtr card;
    ASSERT_TRUE(runEvents(10, [&] {
        for (const VeskPtr& vesk : root->store().vesks())
            if (vesk->id().starts_with("builtin.clipboardhistory/") && !vesk->payload.actions.empty() &&
                vesk->payload.actions.front().id.starts_with("tool:") &&
                vesk->payload.actions.front().label == "Decode JWT")
                card = vesk;
        return card != nullptr;
    }));
    root->interactions().perform(*card, card->payload.actions.front(), std::nullopt);
    EXPECT_TRUE(openOnANotch("tool.jwt"));
    const auto session = answered("tool.jwt");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->values().text("token"), token);
    ASSERT_FALSE(session->blocks().empty());
    EXPECT_EQ(session->blocks()[0], ToolBlock::status("No expiry", Tone::Neutral));
}

}  // namespace developer_tools_xvfb_test
}  // namespace nimbril::testing
