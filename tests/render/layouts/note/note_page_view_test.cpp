#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "app/render/components/vesk_value.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace note_page_view_test {

// A note page on its card, with a notch model and an interactions bundle that record what the
// page asks of them.
const QString kPage = QStringLiteral(R"(
Item {
    id: root
    required property vesk card
    property bool isStatic: false
    property alias model: fakeModel
    property alias interactions: fakeInteractions
    width: 360; height: 220
    ViewEnvironment.notchModel: fakeModel
    ViewEnvironment.interactions: fakeInteractions
    ViewEnvironment.isStaticRender: root.isStatic
    QtObject {
        id: fakeModel
        property string cardEntryVeskID: ""
        property string openVeskID: ""
        property bool isFilteringEntries: false
        property string entryQuery: ""
        property bool filterFieldReady: false
        property int ended: 0
        function endEntry() { ended += 1; isFilteringEntries = false }
        function back() {}
    }
    QtObject {
        id: fakeInteractions
        property var performed: []
        property var opened: []
        property var keyboard: []
        function perform(vesk, action, text) { performed = performed.concat([action.id + "|" + action.label + "|" + text]) }
        function openURL(url) { opened = opened.concat([url]) }
        function setNeedsKeyboard(on) { keyboard = keyboard.concat([on]) }
    }
    NotePage { objectName: "page"; width: 320; vesk: root.card; onCard: true }
})");

QVariant noteCard(const std::string& text) {
    auto vesk = std::make_shared<Vesk>();
    vesk->payload.id = "webhook/note";
    vesk->payload.title = "Note";
    NoteContent note;
    note.text = text;
    note.editable = true;
    vesk->payload.content = note;
    return QVariant::fromValue(VeskValue(std::move(vesk)));
}

QObject* child(ViewHarness& view, const char* name) { return view.root()->property(name).value<QObject*>(); }

QStringList recorded(ViewHarness& view, const char* name) {
    return child(view, "interactions")->property(name).toStringList();
}

TEST(NotePageViewTest, TypingOnACardEntryLandsOnTopWithTheCaretAfterIt) {
    struct Case {
        std::string note;
        QString after;
    };
    const Case cases[] = {{"x", "abc\nx"}, {"", "abc"}};
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kPage, {{"card", noteCard(c.note)}})) << view.errors().toStdString();
        QObject* model = child(view, "model");
        model->setProperty("isFilteringEntries", true);
        model->setProperty("entryQuery", "abc");
        model->setProperty("cardEntryVeskID", "webhook/note");
        viewServices().scheduler.advance(0.06);
        QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->hasActiveFocus());
        EXPECT_EQ(editor->property("text").toString(), c.after);
        EXPECT_EQ(editor->property("cursorPosition").toInt(), 3);
        EXPECT_EQ(model->property("entryQuery").toString(), "");
        EXPECT_TRUE(model->property("filterFieldReady").toBool());
        // The notch is asked for the keyboard.
        EXPECT_TRUE(recorded(view, "keyboard").contains("true"));
    }
}

TEST(NotePageViewTest, ANewFocusRequestWhileFocusedTakesNoTypedTextAgain) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"card", noteCard("x")}})) << view.errors().toStdString();
    QObject* model = child(view, "model");
    model->setProperty("isFilteringEntries", true);
    model->setProperty("entryQuery", "abc");
    model->setProperty("cardEntryVeskID", "webhook/note");
    viewServices().scheduler.advance(0.06);
    model->setProperty("entryQuery", "zz");
    model->setProperty("cardEntryVeskID", "");
    model->setProperty("cardEntryVeskID", "webhook/note");
    viewServices().scheduler.advance(0.06);
    QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
    EXPECT_EQ(editor->property("text").toString(), "abc\nx");
    // The caret goes to the end of the text instead.
    EXPECT_EQ(editor->property("cursorPosition").toInt(), 5);
}

TEST(NotePageViewTest, EditsGoOutAsOneSavePressWithTheWholeText) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"card", noteCard("one")}})) << view.errors().toStdString();
    QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
    ASSERT_NE(editor, nullptr);
    QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, 3), Q_ARG(QString, QStringLiteral(" two")));
    viewServices().scheduler.advance(0.5);
    EXPECT_TRUE(recorded(view, "performed").isEmpty());
    viewServices().scheduler.advance(0.11);
    EXPECT_EQ(recorded(view, "performed"), QStringList{"edit|Save|one two"});
}

TEST(NotePageViewTest, APlainClickOnALinkOpensItWithoutFocusAndAModifiedClickDoesNot) {
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {"plain", Qt::NoModifier, true},
        {"Ctrl", Qt::ControlModifier, false},
        {"Alt", Qt::AltModifier, false},
        {"Shift", Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        ViewHarness view;
        ASSERT_TRUE(view.load(kPage, {{"card", noteCard("docs at a.b.dev/p today")}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
        ASSERT_NE(editor, nullptr);
        QRectF glyph;
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, glyph), Q_ARG(int, 10));
        const QPointF at = editor->mapToScene(glyph.center() + QPointF(2, 0));
        QTest::mouseClick(&view.window(), Qt::LeftButton, c.modifiers, at.toPoint());
        EXPECT_EQ(recorded(view, "opened"), c.opens ? QStringList{"https://a.b.dev/p"} : QStringList()) << c.name;
        EXPECT_EQ(editor->hasActiveFocus(), !c.opens) << c.name;
    }
}

TEST(NotePageViewTest, UndoLeavesTheLinkUnderlinesInPlace) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"card", noteCard("see x.y.dev")}})) << view.errors().toStdString();
    QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
    ASSERT_NE(editor, nullptr);
    QObject* links = editor->findChild<QObject*>(QStringLiteral("noteLinks"));
    ASSERT_NE(links, nullptr);
    const auto underlined = [&](int position) {
        // The highlighter marks what changed at the next turn of the event loop.
        ViewHarness::wait(0);
        bool on = false;
        QMetaObject::invokeMethod(links, "isUnderlined", Q_RETURN_ARG(bool, on), Q_ARG(int, position));
        return on;
    };
    EXPECT_TRUE(underlined(5));
    EXPECT_FALSE(underlined(1));
    editor->forceActiveFocus();
    QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, 11), Q_ARG(QString, QStringLiteral(" and z.w.app")));
    EXPECT_TRUE(underlined(18));
    QMetaObject::invokeMethod(editor, "undo");
    EXPECT_EQ(editor->property("text").toString(), "see x.y.dev");
    EXPECT_TRUE(underlined(5));
    // Nothing of the underline is in the text, so undo has nothing more to take back.
    EXPECT_FALSE(editor->property("canUndo").toBool());
}

TEST(NotePageViewTest, LosingTheFocusSendsAtOnceAndGivesTheKeyboardBack) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"card", noteCard("a")}})) << view.errors().toStdString();
    QQuickItem* editor = view.item(QStringLiteral("noteEditor"));
    ASSERT_NE(editor, nullptr);
    editor->forceActiveFocus();
    QMetaObject::invokeMethod(editor, "insert", Q_ARG(int, 1), Q_ARG(QString, QStringLiteral("b")));
    editor->setFocus(false);
    EXPECT_EQ(recorded(view, "performed"), QStringList{"edit|Save|ab"});
    EXPECT_EQ(recorded(view, "keyboard").last(), "false");
    viewServices().scheduler.advance(1);
    EXPECT_EQ(recorded(view, "performed").size(), 1);
}

// The page with a note, its editor, and the middle of the line "- buy milk" in the scene.
struct HoveredNote {
    QQuickItem* editor = nullptr;
    QPointF line;
};

HoveredNote hoverBuyMilk(ViewHarness& view) {
    HoveredNote note;
    if (!view.load(kPage, {{"card", noteCard("first\n- buy milk\n\nlast")}})) return note;
    view.grab();
    note.editor = view.item(QStringLiteral("noteEditor"));
    if (!note.editor) return note;
    QRectF line;
    QMetaObject::invokeMethod(note.editor, "positionToRectangle", Q_RETURN_ARG(QRectF, line), Q_ARG(int, 8));
    note.line = note.editor->mapToScene(line.center());
    view.hover(note.line);
    view.grab();
    return note;
}

TEST(NotePageViewTest, ACopiedLineGoesToTheClipboardCleanedAndShowsCopiedForAMoment) {
    ViewHarness view;
    const HoveredNote note = hoverBuyMilk(view);
    ASSERT_NE(note.editor, nullptr) << view.errors().toStdString();
    QPointer<QQuickItem> button = view.item(QStringLiteral("noteLineCopy"));
    ASSERT_NE(button, nullptr);
    // Centred on the hovered line.
    const QRectF buttonFrame = view.geometry(QStringLiteral("noteLineCopy"));
    EXPECT_NEAR(buttonFrame.center().y(), note.line.y(), 2.5);
    // On its way to the button the pointer leaves the line first.
    view.hover(buttonFrame.center());
    view.grab();
    ASSERT_FALSE(button.isNull()) << "the button goes when the pointer reaches it";
    view.click(buttonFrame.center());
    EXPECT_EQ(viewServices().pasteboard.text, std::optional<std::string>("buy milk"));
    // The button stays while the pointer rests on it.
    view.grab();
    ASSERT_FALSE(button.isNull());
    EXPECT_EQ(button->property("isCopied").toBool(), true);
    viewServices().scheduler.advance(1.1);
    EXPECT_EQ(button->property("isCopied").toBool(), true);
    viewServices().scheduler.advance(0.2);
    EXPECT_EQ(button->property("isCopied").toBool(), false);
}

TEST(NotePageViewTest, TheCopyButtonGoesWhenThePointerLeavesBothLineAndButton) {
    const struct {
        const char* name;
        bool viaButton;
        QPointF (*leaveTo)(const HoveredNote& note);
    } cases[] = {
        {"from the line to the page's corner", false, [](const HoveredNote&) { return QPointF(2, 2); }},
        {"from the button to the page's corner", true, [](const HoveredNote&) { return QPointF(2, 2); }},
        {"from the button to the left of the editor", true,
         [](const HoveredNote& note) {
             return QPointF(note.editor->mapToScene(QPointF(0, 0)).x() - 4, note.line.y());
         }},
    };
    for (const auto& c : cases) {
        ViewHarness view;
        const HoveredNote note = hoverBuyMilk(view);
        ASSERT_NE(note.editor, nullptr) << view.errors().toStdString();
        ASSERT_NE(view.item(QStringLiteral("noteLineCopy")), nullptr) << c.name;
        if (c.viaButton) {
            view.hover(view.geometry(QStringLiteral("noteLineCopy")).center());
            view.grab();
            ASSERT_NE(view.item(QStringLiteral("noteLineCopy")), nullptr) << c.name;
        }
        view.hover(c.leaveTo(note));
        view.grab();
        EXPECT_EQ(view.item(QStringLiteral("noteLineCopy")), nullptr) << c.name;
    }
}

TEST(NotePageViewTest, AStaticRenderDrawsThePlainTextWithoutAnEditor) {
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"card", noteCard("first\nsecond")}, {"isStatic", true}}))
        << view.errors().toStdString();
    EXPECT_EQ(view.item(QStringLiteral("noteEditor")), nullptr);
    QQuickItem* plain = view.item(QStringLiteral("notePlainText"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->property("text").toString(), "first\nsecond");
    EXPECT_EQ(viewServices().scheduler.pendingCount(), 0u);
}

}  // namespace note_page_view_test
}  // namespace nimbril::testing
