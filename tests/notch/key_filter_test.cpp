#include "app/platform/keyboard/application_key_filter.h"
#include "app/platform/keyboard/qt_key_event.h"
#include "keyboard_rig.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace nimbril {
namespace key_filter_test {

using testing::KeyboardRig;
using Strings = std::vector<std::string>;

// A window that notes every key press reaching it.
class RecordingWindow final : public QWindow {
public:
    Strings received;

protected:
    void keyPressEvent(QKeyEvent* event) override { received.push_back(event->text().toStdString()); }
};

// A key press as the X11 platform delivers it: the X key code, the key symbol and the text.
bool press(QObject* receiver, Qt::Key key, quint32 code, quint32 keysym, const QString& text,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, code, keysym, 0, text);
    return QCoreApplication::sendEvent(receiver, &event);
}

TEST(ApplicationKeyFilter, TurnsQtKeyPressesIntoLayoutIndependentKeys) {
    QKeyEvent plain(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, 24, 0x51, 0, QStringLiteral("Q"));
    EXPECT_EQ(keyEvent(plain), (KeyEvent{24, "Q", {.shift = true}, "Q"}));
    // Ctrl-V types a control character; the key's own symbol still says "v".
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, 55, 0x76, 0, QStringLiteral("\x16"));
    EXPECT_EQ(keyEvent(paste), (KeyEvent{55, "\x16", {.ctrl = true}, "v"}));
    QKeyEvent meta(QEvent::KeyPress, Qt::Key_1, Qt::MetaModifier | Qt::AltModifier, 10, 0x31, 0, QStringLiteral("1"));
    EXPECT_EQ(keyEvent(meta).modifiers, (KeyModifiers{.alt = true, .super = true}));
    // A Cyrillic layout: the physical E key still has code 26.
    QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 26, 0x6c5, 0, QStringLiteral("\u0443"));
    EXPECT_EQ(keyEvent(cyrillic).code, KeyCode::e);
    EXPECT_EQ(keyEvent(cyrillic).unmodifiedText, "");
    // A modifier key alone says so; a key with a modifier held does not.
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_Super_L,
                                   Qt::Key_CapsLock, Qt::Key_AltGr}) {
        QKeyEvent alone(QEvent::KeyPress, modifier, Qt::ShiftModifier, 50, 0xffe1, 0, QString());
        EXPECT_TRUE(keyEvent(alone).isModifier) << modifier;
    }
    EXPECT_FALSE(keyEvent(plain).isModifier);
    EXPECT_FALSE(keyEvent(paste).isModifier);
}

TEST(ApplicationKeyFilter, SwallowsWhatTheOpenNotchTakes) {
    KeyboardRig rig;
    rig.post("a", StatContent{});
    ApplicationKeyFilter filter([&](const KeyEvent& event) { return rig.keyboard.handleKey(event); });
    qApp->installEventFilter(&filter);
    RecordingWindow window;

    // Down selects the first card and never reaches the window.
    press(&window, Qt::Key_Down, KeyCode::down, 0xff54, {});
    EXPECT_EQ(rig.state().selectedVeskID, "a");
    // Tab is not the notch's: the window gets it.
    press(&window, Qt::Key_Tab, KeyCode::tab, 0xff09, QStringLiteral("\t"));
    // A letter opens the search with it, swallowed.
    press(&window, Qt::Key_S, 39, 0x73, QStringLiteral("s"));
    EXPECT_EQ(rig.state().pendingSearch, "s");
    // A press that an item inside a window passes on is judged once, at its window.
    QObject item;
    press(&item, Qt::Key_T, 28, 0x74, QStringLiteral("t"));
    EXPECT_EQ(rig.state().pendingSearch, "s");
    // With the panel no longer key, nothing is taken.
    rig.window.panel.key = false;
    press(&window, Qt::Key_Escape, KeyCode::escape, 0xff1b, QStringLiteral("\x1b"));
    EXPECT_TRUE(rig.expanded());

    EXPECT_EQ(window.received, (Strings{"\t", "\x1b"}));
    qApp->removeEventFilter(&filter);
}

}  // namespace key_filter_test
}  // namespace nimbril
