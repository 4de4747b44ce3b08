// Other programs holding the clipboard or the selection, as the running application meets them on
// an X server of the test's own: one that never answers, one that answers late, one that sends its
// text in slow parts, and a paste of megabytes. The notch, typing and the local API go on while
// they keep it waiting, and what a paste puts in is exactly the owner's bytes or nothing, with the
// field saying why.

#include "tests/app/running_app_fixture.h"

#include "app/design/paste_notice.h"
#include "app/layout/notch_layout.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/sources/builtins/clipboard/clip_history.h"
#include "app/shell/shell.h"
#include "app/sources/source_host.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"
#include "tests/platform/x11/selection_owner.h"
#include "tests/support/health_poller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace nimbril::testing {
namespace clipboard_owners_xvfb_test {

using Manner = SelectionOwner::Manner;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Far under the seconds an owner keeps a paste waiting; the sanitizers make every step dearer.
#if defined(NIMBRIL_SANITIZED_APP)
constexpr double kWorstMilliseconds = 400;
#else
constexpr double kWorstMilliseconds = 100;
#endif

const QString kNoAnswer = QStringLiteral("The program holding the clipboard did not answer.");
const QString kSelectionNoAnswer = QStringLiteral("The program holding the selection did not answer.");

class ClipboardOwnersTest : public RunningAppTest {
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
    }
    // The history card in the layout: it reads every copy as it comes, on the reader the pastes
    // use too.
    void pinHistory() {
        ClipHistory::shared().setClips({});
        NotchLayout layout = root->layoutStore().layout();
        layout.pin("builtin.clipboardhistory", LayoutSide::Left);
        root->layoutStore().replace(layout);
        ASSERT_TRUE(root->sourceHost().isRunning("builtin.clipboardhistory"));
    }
    static std::vector<std::string> historyTexts() {
        std::vector<std::string> texts;
        for (const Clip& clip : ClipHistory::shared().clips()) texts.push_back(clip.text.value_or(""));
        return texts;
    }
    // Until another program's copy of `text` is the newest clip of the history.
    static bool recorded(const std::string& text) {
        return eventually([&] {
            const auto& clips = ClipHistory::shared().clips();
            return !clips.empty() && clips.front().text == text;
        });
    }
    // Opens the tool, until its first field takes the keys.
    void openTool(const std::string& tool, const char* field) {
        root->notches()->withActiveController([&](NotchWindowController& notch) { notch.openTool(tool); });
        ASSERT_TRUE(eventually([&] {
            const auto fields = shown(QString::fromUtf8(field));
            return !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
        })) << field
            << " takes the keys";
    }
    QQuickItem* first(const char* name) {
        const auto found = shown(QString::fromUtf8(name));
        return found.empty() ? nullptr : found.front();
    }
    static QString noticeOn(QQuickItem* field) {
        const PasteNotice* notice = PasteNotice::of(field);
        return notice ? notice->text() : QString();
    }
    std::string hashText() {
        const auto session = root->toolSessions().find("tool.hash");
        return session ? session->values().text("text").value_or("") : std::string();
    }
    // Types `key` and gives how long the field took to show it.
    double typedShowsIn(QQuickItem* field, const char* key, const QString& shows) {
        const auto start = Clock::now();
        EXPECT_TRUE(client->xdotool(std::string("type ") + key));
        EXPECT_TRUE(eventually([&] { return field->property("text").toString().contains(shows); }));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // Where the notice `field` shows lies on the screen, in its window's coordinates.
    static QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(item->boundingRect()); }
    // Whether the screen shows the notice's own fill inside it, at its left end: no item around
    // the field and no window's edge or shape cut it off.
    static bool drawnOnScreen(const PasteNotice& notice) {
        const QRectF box = sceneRect(&notice);
        const QPoint at = notice.window()->mapToGlobal(QPointF(box.left() + 3, box.center().y()).toPoint());
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QColor shown = screen.pixelColor(at);
        return std::abs(shown.red() - 44) <= 2 && std::abs(shown.green() - 44) <= 2 && std::abs(shown.blue() - 48) <= 2;
    }
    std::uint16_t port = 0;
    std::string token;
};

// An owner of the clipboard that never answers, then one of the selection: nothing is asked of
// either on a copy, a paste by each of the three ways waits on neither, each puts nothing in and
// the field says so, the same owner is waited for once, and keys typed meanwhile show at once.
TEST_F(ClipboardOwnersTest, AnOwnerThatNeverAnswersHoldsNothingAndThePasteSaysSo) {
    ASSERT_NO_FATAL_FAILURE(openTool("tool.hash", "textInputEditor"));
    QQuickItem* field = first("textInputEditor");
    HealthPoller poller(port, token, milliseconds(20));
    SelectionOwner silent(display, Manner::Silent);
    ASSERT_TRUE(silent.connected());
    runEvents(1.0);
    EXPECT_TRUE(silent.requests().empty()) << "a copy alone asks the owner nothing";

    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    double slowest = typedShowsIn(field, "a", QStringLiteral("a"));
    ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; })) << noticeOn(field).toStdString();
    EXPECT_EQ(hashText(), "a") << "nothing of the paste went in";
    snapshot("ClipboardOwners.noAnswer");
    EXPECT_EQ(silent.requests().size(), 1u) << "asked once";

    // The same owner again, by Shift+Insert: no second wait.
    const auto again = Clock::now();
    ASSERT_TRUE(client->xdotool("key shift+Insert"));
    ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer && Clock::now() - again > milliseconds(10); }));
    EXPECT_EQ(silent.requests().size(), 1u);

    SelectionOwner selection(display, Manner::Silent, "", 0, {.primary = true});
    ASSERT_TRUE(selection.connected());
    ASSERT_TRUE(pointAt(field, false));
    ASSERT_TRUE(client->xdotool("click 2"));
    slowest = std::max(slowest, typedShowsIn(field, "b", QStringLiteral("ab")));
    ASSERT_TRUE(eventually([&] { return noticeOn(field) == kSelectionNoAnswer; })) << noticeOn(field).toStdString();
    EXPECT_EQ(hashText(), "ab");

    ASSERT_TRUE(poller.stop([](const std::function<bool()>& done) { return runEvents(10, done); }));
    EXPECT_GT(poller.answered(), 20);
    EXPECT_EQ(poller.failed(), 0);
    EXPECT_LT(poller.worstMilliseconds(), kWorstMilliseconds) << "the local API answered throughout";
    EXPECT_LT(slowest, 10 * kWorstMilliseconds) << "a typed key showed while the owners kept the paste waiting";
}

// All Tools' search with an owner that never answers: typing goes on, a paste says why it put
// nothing in.
TEST_F(ClipboardOwnersTest, AllToolsSearchTypesOnBesideAnOwnerThatNeverAnswers) {
    ASSERT_NO_FATAL_FAILURE(openTool("nimbril.all-tools", "allToolsField"));
    QQuickItem* field = first("allToolsField");
    HealthPoller poller(port, token, milliseconds(20));
    SelectionOwner silent(display, Manner::Silent);
    ASSERT_TRUE(silent.connected());
    runEvents(1.0);
    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    const double took = typedShowsIn(field, "json", QStringLiteral("json"));
    ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; }));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("json"));
    ASSERT_TRUE(poller.stop([](const std::function<bool()>& done) { return runEvents(10, done); }));
    EXPECT_LT(poller.worstMilliseconds(), kWorstMilliseconds);
    EXPECT_LT(took, 10 * kWorstMilliseconds);
}

// An owner that answers after the history's read or the paste gave up on it, then another program
// copies, which answers slowly: the late answer lands while the new owner's request waits, and
// the history and the next paste take the new text exactly, not the late answer. Slow parts make
// a whole text.
TEST_F(ClipboardOwnersTest, ALateAnswerIsNeverTakenForTheNextPasteAndSlowPartsComeWhole) {
    ClipHistory::shared().setClips({});
    NotchLayout layout = root->layoutStore().layout();
    layout.pin("builtin.clipboardhistory", LayoutSide::Left);
    root->layoutStore().replace(layout);
    ASSERT_TRUE(root->sourceHost().isRunning("builtin.clipboardhistory"));
    ASSERT_NO_FATAL_FAILURE(openTool("tool.hash", "textInputEditor"));
    QQuickItem* field = first("textInputEditor");
    {
        SelectionOwner late(display, Manner::Late, "the late answer", 0, {.delay = milliseconds(6500)});
        ASSERT_TRUE(late.connected());
        runEvents(0.5);
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; }));
        // Answers within the reader's five seconds, well after the late answer's time.
        SelectionOwner fresh(display, Manner::Late, "the new text", 0, {.delay = milliseconds(3000)});
        ASSERT_TRUE(fresh.connected());
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return hashText() == "the new text"; })) << hashText();
        const auto& clips = ClipHistory::shared().clips();
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips.front().text, "the new text");
        const auto asked = late.requests();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "UTF8_STRING"), 1) << "its text was asked for once";
    }
    runEvents(0.5);
    EXPECT_EQ(hashText(), "the new text");

    root->toolSessions().find("tool.hash")->setValue(ToolValue::text(""), "text");
    ASSERT_TRUE(eventually([&] { return field->property("text").toString().isEmpty(); }));
    std::string parts;
    for (int i = 0; parts.size() < 4000; ++i) parts += "part " + std::to_string(i) + "\n";
    SelectionOwner slow(display, Manner::SlowParts, parts, 700, {.delay = milliseconds(300)});
    ASSERT_TRUE(slow.connected());
    HealthPoller poller(port, token, milliseconds(20));
    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    ASSERT_TRUE(eventually([&] { return hashText() == parts; })) << hashText().size() << " bytes of " << parts.size();
    ASSERT_TRUE(poller.stop([](const std::function<bool()>& done) { return runEvents(10, done); }));
    EXPECT_LT(poller.worstMilliseconds(), kWorstMilliseconds);
}

// Five megabytes from another program go into Hash whole, and the notch keeps answering: the
// field lays out only its view of them.
TEST_F(ClipboardOwnersTest, AFiveMegabytePasteGoesInWholeWithoutHoldingTheNotch) {
    ASSERT_NO_FATAL_FAILURE(openTool("tool.hash", "textInputEditor"));
    std::string big;
    big.reserve(5'000'100);
    for (int i = 0; big.size() < 5'000'000; ++i) big += "line " + std::to_string(i) + " of the pasted text\n";
    ASSERT_NO_FATAL_FAILURE(ownClipboard(big));
    HealthPoller poller(port, token, milliseconds(20));
    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    ASSERT_TRUE(eventually([&] { return hashText().size() == big.size(); })) << hashText().size();
    EXPECT_TRUE(hashText() == big);
    runEvents(1.0);
    ASSERT_TRUE(poller.stop([](const std::function<bool()>& done) { return runEvents(10, done); }));
    std::cerr << "worst health answer beside a 5 MB paste: " << poller.worstMilliseconds() << " ms\n";
    EXPECT_LT(poller.worstMilliseconds(), 2.5 * kWorstMilliseconds);
}

// A copy of ours made while another program's copy is still being read, after a third program
// copied: neither that read nor the one after it records ours as another program's, whichever
// way ours was made; another program's next copy is recorded as ever.
TEST_F(ClipboardOwnersTest, OurOwnCopyMadeWhileAnotherIsBeingReadIsNeverRecorded) {
    ASSERT_NO_FATAL_FAILURE(pinHistory());
    ASSERT_NO_FATAL_FAILURE(openTool("tool.hash", "textInputEditor"));
    ASSERT_TRUE(client->xdotool("type 'our own copy'"));
    ASSERT_TRUE(
        eventually([&] { return hashText() == "our own copy" && !shown(QStringLiteral("copyGlyph")).empty(); }));
    const struct {
        const char* name;
        std::function<void()> copy;
    } cases[] = {
        {"the field's Copy", [&] { ASSERT_TRUE(client->xdotool("key ctrl+a ctrl+c")); }},
        {"a tool answer's copy button", [&] { ASSERT_TRUE(pointAt(first("copyGlyph"), true)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipHistory::shared().setClips({});
        ASSERT_NO_FATAL_FAILURE(ownClipboard("an earlier copy"));
        ASSERT_TRUE(recorded("an earlier copy"));
        {
            SelectionOwner slow(display, Manner::Late, "the slow copy", 0, {.delay = milliseconds(1500)});
            ASSERT_TRUE(slow.connected());
            ASSERT_TRUE(eventually([&] {
                const auto asked = slow.requests();
                return std::find(asked.begin(), asked.end(), "UTF8_STRING") != asked.end();
            })) << "the history reads the slow copy";
            ASSERT_NO_FATAL_FAILURE(ownClipboard("a third program's copy"));
            ASSERT_NO_FATAL_FAILURE(c.copy());
            ASSERT_TRUE(eventually([] { return QGuiApplication::clipboard()->ownsClipboard(); }));
            // The slow owner answers, and whatever is read after it is read.
            runEvents(3.0);
        }
        EXPECT_EQ(historyTexts(), std::vector<std::string>{"an earlier copy"})
            << "no read after ours recorded anything";
        ASSERT_NO_FATAL_FAILURE(ownClipboard("after ours"));
        ASSERT_TRUE(recorded("after ours"));
        EXPECT_EQ(historyTexts(), (std::vector<std::string>{"after ours", "an earlier copy"}));
    }
}

// A refused paste's notice in every kind of place a field stands: it shows whole on the screen,
// in the field's placeholder place while the field is empty and beside its text once it has some,
// never over it.
TEST_F(ClipboardOwnersTest, ARefusedPastesNoticeShowsWholeAndNeverOverTheFieldsText) {
    SelectionOwner silent(display, Manner::Silent);
    ASSERT_TRUE(silent.connected());
    const auto settingsWindow = [] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return static_cast<QQuickWindow*>(nullptr);
    };
    const struct {
        const char* name;
        // Opens the place; its field, once it takes the keys.
        std::function<QQuickItem*()> open;
    } places[] = {
        {"a tool's many-line field",
         [&] {
             openTool("tool.hash", "textInputEditor");
             return first("textInputEditor");
         }},
        {"All Tools' search",
         [&] {
             openTool("nimbril.all-tools", "allToolsField");
             return first("allToolsField");
         }},
        {"the panel's search",
         [&] {
             openTool("nimbril.search", "searchInput");
             return first("searchInput");
         }},
        {"a settings field",
         [&]() -> QQuickItem* {
             root->shell().openSettings("feedback");
             QQuickItem* field = nullptr;
             eventually([&] {
                 QQuickWindow* window = settingsWindow();
                 const auto fields = window && window->isExposed()
                                         ? shown(QStringLiteral("feedbackTitle"), window->contentItem())
                                         : std::vector<QQuickItem*>{};
                 field = fields.empty() ? nullptr : fields.front();
                 return field != nullptr;
             });
             if (!field) return nullptr;
             const QPoint at =
                 field->window()->mapToGlobal(field->mapToScene(QPointF(10, field->height() / 2)).toPoint());
             if (!client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"))
                 return nullptr;
             eventually([&] { return field->hasActiveFocus() && field->window()->isActive(); });
             return field;
         }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        QQuickItem* field = place.open();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->hasActiveFocus());
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "with text typed" : "empty");
            if (typed) {
                ASSERT_TRUE(client->xdotool("type 'typed text'"));
                ASSERT_TRUE(
                    eventually([&] { return field->property("text").toString() == QStringLiteral("typed text"); }));
            }
            ASSERT_TRUE(client->xdotool("key ctrl+v"));
            ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; })) << noticeOn(field).toStdString();
            runEvents(0.3);
            const PasteNotice* notice = PasteNotice::of(field);
            ASSERT_NE(notice, nullptr);
            const QRectF box = sceneRect(notice);
            const QRectF shown = sceneRect(field);
            if (typed) {
                EXPECT_FALSE(box.intersects(shown)) << "the notice covers the field's text";
            } else {
                EXPECT_TRUE(std::abs(box.left() - shown.left()) < 1 && box.top() <= shown.center().y() &&
                            box.bottom() >= shown.center().y())
                    << "an empty field's notice stands where its text would";
            }
            EXPECT_TRUE(drawnOnScreen(*notice)) << "the screen shows the notice whole";
            snapshot(std::string("ClipboardOwners.notice ") + place.name + (typed ? " typed" : " empty"));
            PasteNotice::dismiss(field);
        }
        ASSERT_TRUE(client->xdotool("key Escape"));
        runEvents(0.5);
    }
}

// The notice goes as soon as the person types, and as soon as a later paste lands.
TEST_F(ClipboardOwnersTest, ThePasteNoticeGoesOnTypingAndOnALaterPasteThatLands) {
    ASSERT_NO_FATAL_FAILURE(openTool("tool.hash", "textInputEditor"));
    QQuickItem* field = first("textInputEditor");
    {
        SelectionOwner silent(display, Manner::Silent);
        ASSERT_TRUE(silent.connected());
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; }));
        ASSERT_TRUE(client->xdotool("type a"));
        ASSERT_TRUE(eventually([&] { return hashText() == "a"; }));
        EXPECT_EQ(noticeOn(field), QString()) << "gone when the key's letter shows";

        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        ASSERT_TRUE(eventually([&] { return noticeOn(field) == kNoAnswer; }));
    }
    SelectionOwner giving(display, Manner::Utf8, "landed");
    ASSERT_TRUE(giving.connected());
    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    ASSERT_TRUE(eventually([&] { return hashText() == "alanded"; })) << hashText();
    EXPECT_EQ(noticeOn(field), QString()) << "gone when the paste's text shows";
}

}  // namespace clipboard_owners_xvfb_test
}  // namespace nimbril::testing
