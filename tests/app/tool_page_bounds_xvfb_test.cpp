// What a tool page keeps whole and within its bounds in the running application, on an X server
// of the test's own: text pasted from another program's selection, kept whole in the field and
// in the answer after the page was left; status lines inside the page; tooltips inside the panel;
// the hover look only under the pointer; the image library's complaints kept off standard error.

#include "tests/app/running_app_fixture.h"

#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"
#include "app/tools/codecs/encode_tool.h"
#include "app/tools/hash/digests.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/json/json_tool.h"
#include "app/tools/regex/regex_tool.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>

#include <string>

namespace nimbril::testing {
namespace tool_page_bounds_xvfb_test {

class ToolPageBoundsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
    }
    void open(const std::string& tool) {
        root->notches()->withActiveController([&](NotchWindowController& notch) { notch.openTool(tool); });
    }
    void closeNotch() {
        // The pointer leaves for the desktop below, and the notch closes.
        ASSERT_TRUE(client->xdotool("mousemove 400 700"));
        root->notches()->withActiveController([](NotchWindowController& notch) { notch.collapse(); });
        ASSERT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); }));
    }
    // The code fields of the open page, in form order.
    std::vector<QQuickItem*> editors() { return shown(QStringLiteral("textInputEditor")); }
    // What a code field holds: the whole text, of which its editor shows the first part.
    QString fieldText(std::size_t index) {
        const auto fields = editors();
        return index < fields.size() ? fields[index]->property("wholeText").toString() : QString();
    }
    // The plate of the tooltip showing `text`, in the window's coordinates, or an empty rectangle.
    QRectF tipShowing(const QString& text) {
        QRectF found;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible()) return;
            if (item->objectName() == QStringLiteral("notchTipText") && item->property("text").toString() == text &&
                item->parentItem())
                for (QQuickItem* sibling : item->parentItem()->childItems())
                    if (sibling->objectName() == QStringLiteral("notchTipPlate"))
                        found = QRectF(sibling->mapToScene({0, 0}), sibling->size());
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(site().panel().contentItem());
        return found;
    }
    static QRectF sceneRect(QQuickItem* item) { return QRectF(item->mapToScene({0, 0}), item->size()); }
    // Rests the pointer on `item` as a person brings it there, and waits out the tooltip's delay.
    void restOn(QQuickItem* item) {
        ASSERT_TRUE(pointAt(item, false));
        ASSERT_TRUE(client->xdotool("mousemove_relative -- 1 1"));
        runEvents(1.2);
    }
    static bool holds(const ToolSession& session, const std::string& field, const std::string& text) {
        const ToolValue* value = session.values().find(field);
        const auto* held = value ? value->as<ToolValue::Text>() : nullptr;
        return held && held->text == text;
    }
};

std::string jsonArray(std::size_t bytes) {
    std::string array = "[";
    for (int i = 0; array.size() < bytes; ++i)
        array += (i ? ",\n  " : "\n  ") + std::string("{\"id\": ") + std::to_string(i) + ", \"name\": \"item " +
                 std::to_string(i) + "\", \"tags\": [\"a\", \"b\"], \"note\": \"" + std::string(40, 'x') + "\"}";
    return array + "\n]";
}

std::string base64Of(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint8_t(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? std::uint8_t(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint8_t(bytes[i + 2]) : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// A megabyte pasted into a code field from a selection another program owns stays whole: in the
// field, in the session and in the answer, and again after the notch was closed and the tool
// opened anew. Single-line fields clip at 32,767 characters unless told otherwise; the clipped
// copy used to reach the session and the answer.
TEST_F(ToolPageBoundsTest, AMegabytePastedIntoACodeFieldStaysWholeAfterLeavingAndComingBack) {
    const std::string json = jsonArray(1'000'000);
    RegexTester::Flags multiline;
    multiline.multiline = true;
    std::string bytes;
    for (unsigned i = 0; bytes.size() < 750'000; ++i) bytes += static_cast<char>(i * 7919u % 251u);
    const struct {
        const char* tool;
        const char* field;
        // Typed into the first field before the paste goes into `field`, when not empty.
        std::string typed;
        std::string pasted;
        std::vector<ToolBlock> answer;
        // What the answer's first line says of the whole text.
        std::string says;
    } cases[] = {
        {"tool.json", "input", "", json, JSONTool::blocks(json, JSONTool::Mode::format, ""), "Valid JSON"},
        {"tool.regex", "text", "b$", std::string(999'999, 'a') + "b",
         RegexTool::blocks("b$", multiline, std::string(999'999, 'a') + "b"), "1 match"},
        {"tool.encode", "input", "", base64Of(bytes),
         EncodeTool::blocks(base64Of(bytes), TextCodec::Format::base64, TextCodec::Direction::automatic),
         "Decoded from Base64 \u00B7 binary, 750 KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        ASSERT_GT(c.pasted.size(), 999'999u);
        ASSERT_FALSE(c.answer.empty());
        const auto* first = c.answer.front().as<ToolBlock::Status>();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->text.substr(0, c.says.size()), c.says) << first->text;
        const QString pasted = QString::fromStdString(c.pasted);
        open(c.tool);
        ASSERT_TRUE(eventually([&] {
            const auto fields = editors();
            return !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
        })) << "the first code field takes the keyboard";
        const std::size_t index = c.typed.empty() ? 0 : 1;
        if (!c.typed.empty()) {
            ASSERT_TRUE(client->xdotool("type '" + c.typed + "'"));
            ASSERT_TRUE(eventually([&] { return fieldText(0) == QString::fromStdString(c.typed); }));
            ASSERT_TRUE(pointAt(editors().at(index), true));
            ASSERT_TRUE(eventually([&] { return editors().at(index)->hasActiveFocus(); }));
        }
        ASSERT_NO_FATAL_FAILURE(ownClipboard(c.pasted));
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        std::shared_ptr<ToolSession> session;
        ASSERT_TRUE(eventually([&] {
            session = root->toolSessions().find(c.tool);
            return session && holds(*session, c.field, c.pasted);
        })) << "the session holds what was pasted, not "
            << (session ? session->values().text(c.field).value_or("").size() : 0) << " bytes of it";
        EXPECT_TRUE(fieldText(index) == pasted) << "the field holds " << fieldText(index).size() << " characters";
        EXPECT_TRUE(eventually([&] { return !session->isRunning() && session->blocks() == c.answer; }))
            << "the answer is that of the whole text";
        snapshot("ToolPageBounds.pasted." + std::string(c.tool));

        ASSERT_NO_FATAL_FAILURE(closeNotch());
        open(c.tool);
        ASSERT_TRUE(eventually([&] { return editors().size() > index && fieldText(index).size() == pasted.size(); }))
            << "the field holds " << fieldText(index).size() << " characters after coming back";
        EXPECT_TRUE(fieldText(index) == pasted);
        session = root->toolSessions().find(c.tool);
        ASSERT_NE(session, nullptr);
        EXPECT_TRUE(eventually([&] { return !session->isRunning() && session->blocks() == c.answer; }))
            << "and its answer";
        EXPECT_TRUE(holds(*session, c.field, c.pasted)) << "coming back kept the session's text whole";
        ASSERT_NO_FATAL_FAILURE(closeNotch());
    }
}

// A page that holds 5 MB in its code field (Base64 on one line, as Encode keeps it) comes back at
// once: its editor lays out only the first part and the field holds the whole text, a click
// right after coming back is taken and a key typed there goes into the whole text, and Select
// All takes the whole text, to copy or to replace. Laid out whole, the page kept the old one on
// screen for seconds, then an empty one.
TEST_F(ToolPageBoundsTest, APageHoldingFiveMegabytesComesBackAtOnceAndEditsTheWholeText) {
    std::string bytes;
    for (unsigned i = 0; bytes.size() < 3'800'000; ++i) bytes += static_cast<char>(i * 7919u % 251u);
    const std::string text = base64Of(bytes);
    ASSERT_GT(text.size(), 5'000'000u);
    const QString whole = QString::fromStdString(text);
    open("tool.encode");
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(eventually([&] {
        session = root->toolSessions().find("tool.encode");
        return session && !editors().empty();
    }));
    // What a paste's edit hands the session.
    session->setValue(ToolValue::text(text), "input");
    ASSERT_TRUE(eventually([&] { return fieldText(0).size() == whole.size(); }));
    ASSERT_NO_FATAL_FAILURE(closeNotch());

    open("tool.encode");
    QQuickItem* editor = nullptr;
    ASSERT_TRUE(eventually([&] {
        const auto fields = editors();
        editor = fields.empty() ? nullptr : fields.front();
        return editor && fieldText(0).size() == whole.size() && editor->hasActiveFocus();
    })) << "the page comes back with its field";
    EXPECT_TRUE(fieldText(0) == whole) << "the field holds the whole text";
    const QString shown = editor->property("text").toString();
    EXPECT_LT(shown.size(), 100'000) << "its editor lays out the first part, not " << shown.size() << " characters";
    EXPECT_TRUE(whole.startsWith(shown));
    snapshot("ToolPageBounds.reopened5MB");

    // Into its first rows: the editor runs on below the box that shows them.
    ASSERT_TRUE(pointAt(editor, true, QRectF(0, 0, editor->width(), 28)));
    ASSERT_TRUE(client->xdotool("type '#'"));
    std::string edited;
    ASSERT_TRUE(eventually([&] {
        edited = session->values().text("input").value_or("");
        return edited.size() == text.size() + 1;
    })) << "the click is taken and the key goes into the text: "
        << edited.size() << " bytes; the editor holds " << editor->property("text").toString().size() << ", focus "
        << editor->hasActiveFocus();
    const std::size_t at = edited.find('#');
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(at, std::size_t(shown.size()) + 1) << "where the click put the caret";
    EXPECT_TRUE(edited.substr(0, at) + edited.substr(at + 1) == text) << "and the rest of the text stays whole";

    ASSERT_TRUE(client->xdotool("key ctrl+a key ctrl+c"));
    ASSERT_TRUE(eventually([&] { return QGuiApplication::clipboard()->text().size() == int(edited.size()); }))
        << "Copy after Select All takes the whole text";
    ASSERT_TRUE(client->xdotool("type 'Zm9v'"));
    EXPECT_TRUE(eventually([&] { return holds(*session, "input", "Zm9v"); })) << "typing over it replaces all of it";
    EXPECT_TRUE(eventually([&] { return fieldText(0) == QStringLiteral("Zm9v"); }));
    EXPECT_EQ(editor->property("text").toString(), QStringLiteral("Zm9v"));
    ASSERT_NO_FATAL_FAILURE(closeNotch());
}

// A Hash input holding CRLF text from the clipboard, with a no-break space and a line separator,
// keeps them when a key goes at its end, so the hash is that of the text and the key; and the
// field shows what the tool sets, back to what was typed too, where the next key goes on.
TEST_F(ToolPageBoundsTest, AKeyChangesOnlyWhatItTouchesAndTheFieldShowsWhatTheToolSets) {
    open("tool.hash");
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(eventually([&] {
        session = root->toolSessions().find("tool.hash");
        const auto fields = editors();
        return session && !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
    })) << "the text field takes the keyboard";
    const std::string held = "first line\r\nsecond\u00A0line\u2028third line";
    session->setValue(ToolValue::text(held), "text");
    QQuickItem* editor = editors().front();
    ASSERT_TRUE(eventually([&] {
        return fieldText(0) == QString::fromStdString(held) && editor->property("text").toString() == QStringLiteral("first line\nsecond line\nthird line");
    })) << "the editor shows it";
    runEvents(0.5);
    EXPECT_TRUE(holds(*session, "text", held)) << "showing the text writes nothing";
    ASSERT_TRUE(client->xdotool("key ctrl+End"));
    ASSERT_TRUE(eventually([&] {
        return editor->property("cursorPosition").toInt() == editor->property("length").toInt();
    })) << "the caret goes to the end: "
        << editor->property("cursorPosition").toInt();
    ASSERT_TRUE(client->xdotool("type '!'"));
    const std::string typed = held + "!";
    ASSERT_TRUE(eventually([&] { return holds(*session, "text", typed); }))
        << session->values().text("text").value_or("");
    EXPECT_TRUE(eventually([&] {
        return !session->isRunning() &&
               session->blocks() == HashTool::blocks(Digests::of(typed), HashTool::textSource(typed.size()), "");
    })) << "the hash is that of the text and the key";
    snapshot("ToolPageBounds.hashKey");

    ASSERT_TRUE(client->xdotool("key ctrl+a type abc"));
    ASSERT_TRUE(eventually([&] { return holds(*session, "text", "abc"); }));
    // Two pasted commands rewrite a field and put it back, as the HTTP tool's do its Body.
    session->setValue(ToolValue::text("xyz"), "text");
    ASSERT_TRUE(eventually([&] { return editors().front()->property("text").toString() == QStringLiteral("xyz"); }));
    session->setValue(ToolValue::text("abc"), "text");
    ASSERT_TRUE(eventually([&] { return editors().front()->property("text").toString() == QStringLiteral("abc"); }))
        << "the field shows what the tool set back";
    ASSERT_TRUE(client->xdotool("type '!'"));
    EXPECT_TRUE(eventually([&] { return holds(*session, "text", "abc!"); }))
        << session->values().text("text").value_or("");
    ASSERT_NO_FATAL_FAILURE(closeNotch());
}

// What another program put on the clipboard goes into a code field byte for byte, however it was
// pasted (Ctrl+V, Shift+Insert, the middle button's selection): the Hash of a paste is that of the
// clipboard's bytes, a key typed after it goes on at its end, and Base64 and JSON answer on every
// byte of it. The editor makes its own breaks of CRLF, CR and U+2029 and once made the hash that of
// the text with each break a line feed.
TEST_F(ToolPageBoundsTest, APasteIsKeptByteForByteAsTheClipboardGaveIt) {
    const auto ownPrimary = [](const std::string& text) {
        QProcess xclip;
        xclip.start("xclip", {"-selection", "primary"});
        ASSERT_TRUE(xclip.waitForStarted());
        xclip.write(QByteArray::fromStdString(text));
        xclip.closeWriteChannel();
        ASSERT_TRUE(runEvents(20, [&] { return xclip.state() == QProcess::NotRunning; }));
    };
    const struct Case {
        const char* name;
        std::string bytes;
        // How it is pasted: "ctrl+v", "shift+Insert", or "middle" for the selection.
        const char* how;
    } cases[] = {
        {"CRLF lines", "first line\r\nsecond line\r\n", "ctrl+v"},
        {"a lone CR", "old mac\rline", "ctrl+v"},
        {"a line separator", "one\u2028two", "ctrl+v"},
        {"a paragraph separator", "one\u2029two", "ctrl+v"},
        {"a no-break space", "10\u00A0km", "ctrl+v"},
        {"a byte order mark at the start", "\uFEFFmarked text", "ctrl+v"},
        {"tabs", "a\tb\t\tc", "ctrl+v"},
        {"a final newline", "last line\n", "ctrl+v"},
        {"all of them", "no\u00A0break\r\nCRLF\rCR\u2028sep end!", "ctrl+v"},
        {"Shift+Insert", "win\r\nline\u00A0x", "shift+Insert"},
        {"the middle button", "sel\r\nected\u2028text", "middle"},
    };
    open("tool.hash");
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(eventually([&] {
        session = root->toolSessions().find("tool.hash");
        const auto fields = editors();
        return session && !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
    })) << "the text field takes the keyboard";
    const auto hashOf = [](const std::string& text) {
        return HashTool::blocks(Digests::of(text), HashTool::textSource(text.size()), "");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->setValue(ToolValue::text(""), "text");
        ASSERT_TRUE(eventually([&] { return editors().front()->property("text").toString().isEmpty(); }));
        if (std::string(c.how) == "middle") {
            ASSERT_NO_FATAL_FAILURE(ownPrimary(c.bytes));
            ASSERT_TRUE(pointAt(editors().front(), false));
            ASSERT_TRUE(client->xdotool("click 2"));
        } else {
            ASSERT_NO_FATAL_FAILURE(ownClipboard(c.bytes));
            ASSERT_TRUE(client->xdotool(std::string("key ") + c.how));
        }
        ASSERT_TRUE(eventually([&] { return holds(*session, "text", c.bytes); }))
            << "held: " << session->values().text("text").value_or("").size() << " bytes of " << c.bytes.size();
        EXPECT_TRUE(eventually([&] { return !session->isRunning() && session->blocks() == hashOf(c.bytes); }))
            << "the hash is that of the clipboard's bytes";
        ASSERT_TRUE(client->xdotool("type Z"));
        EXPECT_TRUE(eventually([&] { return holds(*session, "text", c.bytes + "Z"); }))
            << "a key goes on at the paste's end: " << session->values().text("text").value_or("").size() << " bytes";
        EXPECT_TRUE(eventually([&] { return !session->isRunning() && session->blocks() == hashOf(c.bytes + "Z"); }));
    }

    // Into the middle of a text the tool set: the rest stays as it was.
    const std::string held = "left\r\nright\u00A0end";
    session->setValue(ToolValue::text(held), "text");
    ASSERT_TRUE(eventually([&] { return fieldText(0) == QString::fromStdString(held); }));
    ASSERT_TRUE(client->xdotool("key ctrl+Home key Right key Right key Right key Right key Right"));
    ASSERT_TRUE(eventually([&] { return editors().front()->property("cursorPosition").toInt() == 5; }));
    const std::string pasted = "A\r\nB\u2028";
    ASSERT_NO_FATAL_FAILURE(ownClipboard(pasted));
    ASSERT_TRUE(client->xdotool("key ctrl+v"));
    EXPECT_TRUE(eventually([&] { return holds(*session, "text", "left\r\n" + pasted + "right\u00A0end"); }))
        << session->values().text("text").value_or("");
    ASSERT_TRUE(client->xdotool("key Return"));
    EXPECT_TRUE(eventually([&] { return holds(*session, "text", "left\r\n" + pasted + "\nright\u00A0end"); }))
        << "Return types a line feed: " << session->values().text("text").value_or("");
    snapshot("ToolPageBounds.pastedIntoTheMiddle");
    ASSERT_NO_FATAL_FAILURE(closeNotch());

    // Base64 encodes every byte of the paste, and JSON reads it as it was copied.
    const std::string copied = "{\r\n  \"name\": \"a\u00A0b\",\r\n\t\"line\": \"x\u2028y\"\r\n}\r\n";
    const struct {
        const char* tool;
        std::vector<ToolBlock> answer;
    } tools[] = {
        {"tool.encode", EncodeTool::blocks(copied, TextCodec::Format::base64, TextCodec::Direction::automatic)},
        {"tool.json", JSONTool::blocks(copied, JSONTool::Mode::format, "")},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool);
        open(t.tool);
        ASSERT_TRUE(eventually([&] {
            session = root->toolSessions().find(t.tool);
            const auto fields = editors();
            return session && !fields.empty() && fields.front()->hasActiveFocus() && site().panel().isActive();
        }));
        ASSERT_NO_FATAL_FAILURE(ownClipboard(copied));
        ASSERT_TRUE(client->xdotool("key ctrl+v"));
        EXPECT_TRUE(eventually([&] { return holds(*session, "input", copied); }))
            << session->values().text("input").value_or("").size() << " bytes of " << copied.size();
        EXPECT_TRUE(eventually([&] { return !session->isRunning() && session->blocks() == t.answer; }))
            << "the answer is that of every byte";
        ASSERT_NO_FATAL_FAILURE(closeNotch());
    }
}

// A critical status longer than the page is wide wraps inside it, beside its badge, instead of
// running past the page's right edge.
TEST_F(ToolPageBoundsTest, AStatusLineLongerThanThePageWrapsInsideIt) {
    root->notches()->withActiveController(
        [](NotchWindowController& notch) { notch.openTool("tool.timestamp", ToolInput::text("no time at all")); });
    // The status block's text, however it is drawn.
    const std::function<QQuickItem*(QQuickItem*)> textOf = [&](QQuickItem* item) -> QQuickItem* {
        if (item->inherits("QQuickTextEdit")) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = textOf(child)) return found;
        return nullptr;
    };
    QQuickItem* status = nullptr;
    ASSERT_TRUE(eventually([&] {
        const auto found = shown(QStringLiteral("toolBlock_status"));
        status = found.empty() ? nullptr : textOf(found.front());
        return status && status->property("text").toString().startsWith(QStringLiteral("Couldn"));
    })) << "the timestamp tool refuses the text";
    QQuickItem* page = shown(QStringLiteral("toolPage")).front();
    eventually([&] { return shown(QStringLiteral("panelPage")).front()->opacity() >= 1; });
    runEvents(0.5);
    const QRectF inPage(page->mapToScene({0, 0}), page->size());
    const QRectF line(status->mapToScene({0, 0}), QSizeF(status->property("contentWidth").toDouble(),
                                                         status->property("contentHeight").toDouble()));
    EXPECT_TRUE(inPage.contains(line)) << "the line " << line.x() << "," << line.y() << " " << line.width() << "×"
                                       << line.height() << " lies inside the page " << inPage.x() << "," << inPage.y()
                                       << " " << inPage.width() << "×" << inPage.height();
    EXPECT_GE(status->property("lineCount").toInt(), 2) << "it wraps";
    snapshot("ToolPageBounds.status");
}

// The tips of All Tools' bottom row go above their cells, the page having no room below them,
// and the prompter's first glyph's tip is moved in from the notch's left edge: each shows whole,
// inside the open panel's page and so inside the notch's outline, beyond which nothing is drawn.
TEST_F(ToolPageBoundsTest, TooltipsNearThePanelsEdgesShowWholeInsideIt) {
    open("nimbril.all-tools");
    std::vector<QQuickItem*> bottomRow;
    ASSERT_TRUE(eventually([&] {
        bottomRow.clear();
        for (QQuickItem* cell : shown(QStringLiteral("allToolsCell"))) {
            const QString title = cell->property("tool").toMap().value(QStringLiteral("title")).toString();
            if (title == QStringLiteral("Password") || title == QStringLiteral("Units")) bottomRow.push_back(cell);
        }
        return bottomRow.size() == 2;
    }));
    eventually([&] { return shown(QStringLiteral("panelPage")).front()->opacity() >= 1; });
    QQuickItem* page = shown(QStringLiteral("panelPage")).front();
    const QRectF notch = sceneRect(shown(QStringLiteral("notchContent")).front());
    for (QQuickItem* cell : bottomRow) {
        const QString summary = cell->property("tool").toMap().value(QStringLiteral("summary")).toString();
        SCOPED_TRACE(summary.toStdString());
        ASSERT_NO_FATAL_FAILURE(restOn(cell));
        QRectF tip;
        ASSERT_TRUE(eventually([&] { return !(tip = tipShowing(summary)).isEmpty(); })) << "the cell's tip shows";
        EXPECT_TRUE(sceneRect(page).contains(tip)) << "inside the page";
        EXPECT_TRUE(notch.contains(tip)) << "inside the notch";
        EXPECT_LE(tip.bottom(), sceneRect(cell).top()) << "above its cell";
        snapshot("ToolPageBounds.tip." +
                 cell->property("tool").toMap().value(QStringLiteral("title")).toString().toStdString());
    }

    open("tool.teleprompter");
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(eventually([&] { return (session = root->toolSessions().find("tool.teleprompter")) != nullptr; }));
    session->setValue(ToolValue::text("Good evening, and welcome."), "script");
    session->start("start");
    QQuickItem* edit = nullptr;
    ASSERT_TRUE(eventually([&] {
        const auto glyphs = shown(QStringLiteral("editGlyph"));
        return (edit = glyphs.empty() ? nullptr : glyphs.front()) != nullptr;
    })) << "Start shows the rolling script";
    eventually([&] { return shown(QStringLiteral("panelPage")).front()->opacity() >= 1; });
    runEvents(0.5);
    ASSERT_NO_FATAL_FAILURE(restOn(edit));
    QRectF tip;
    ASSERT_TRUE(eventually([&] { return !(tip = tipShowing(QStringLiteral("Edit the script"))).isEmpty(); }));
    EXPECT_TRUE(sceneRect(shown(QStringLiteral("panelPage")).front()).contains(tip)) << "inside the page";
    EXPECT_TRUE(notch.contains(tip)) << "inside the notch";
    snapshot("ToolPageBounds.tip.prompter");
}

}  // namespace tool_page_bounds_xvfb_test
}  // namespace nimbril::testing
