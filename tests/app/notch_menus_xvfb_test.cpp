// The notch's menus on an X server of the test's own, chosen with the pointer as a person would:
// every item of the notch's menu and of the open panel's gear, the hover held still while a menu
// is open, presses on a menu that are no clicks elsewhere, and the keyboard after a menu.

#include "tests/app/notch_desktop_fixture.h"

#include "app/settings/qt/quick_settings_windows.h"
#include "app/shell/shell.h"

#include "app/notch/notch_view_model.h"
#include "app/system/app_settings_object.h"
#include "app/system/key_combo.h"

#include "tests/support/qt_event_loop.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QQuickItem>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace nimbril::testing {
namespace notch_menus_xvfb_test {

constexpr std::uint32_t kGreen = 0x00FF00;

class NotchMenusTest : public NotchDesktopTest {
protected:
    // Once the next menu shows, a click on its item at `index` (none: Escape closes it). The
    // menu runs its own loop; this chooses from inside it, as the person's click would.
    void chooseInNextMenu(std::optional<int> index) {
        m_chooser = std::make_unique<QTimer>();
        m_chooser->setInterval(20);
        QObject::connect(m_chooser.get(), &QTimer::timeout, [this, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return;
            m_chooser->stop();
            ++menusSeen;
            const QList<QAction*> actions = menu->actions();
            for (QAction* action : actions) {
                titles.push_back(action->text().toStdString());
                shortcuts.push_back(action->shortcut());
            }
            if (!index) {
                client->xdotool("key Escape");
                return;
            }
            ASSERT_LT(*index, actions.size());
            const QRect geometry = menu->actionGeometry(actions[*index]);
            const QPoint at = menu->mapToGlobal(geometry.center());
            client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
        });
        m_chooser->start();
    }

    bool menuClosed() {
        return (!m_chooser || !m_chooser->isActive()) && menusSeen > 0 && !QApplication::activePopupWidget();
    }

    // The centre of the view's shown item of that name, on the screen; views that went may
    // linger hidden until they are deleted.
    std::optional<QPoint> centreOf(const char* name) {
        QQuickItem* view = site().panel().view();
        if (!view) return std::nullopt;
        for (auto* item : view->findChildren<QQuickItem*>(QString::fromLatin1(name)))
            if (item->isVisible() && item->window())
                return item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        return std::nullopt;
    }

    bool click(const QPoint& at, int button) {
        return client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click " +
                               std::to_string(button));
    }

    // The shape's motion comes to rest: the view takes clicks where it is drawn now.
    static void rest() { runEvents(1.2); }

    // Back to a closed, shown notch after an item did its work.
    void settle() {
        if (site().model().hasEditor()) site().controller().finishEditing(false);
        if (coordinator().isHiddenByUser()) coordinator().setHiddenByUser(false, std::nullopt);
        site().controller().setExpanded(false);
        rest();
    }

    int menusSeen = 0;
    std::vector<std::string> titles;
    std::vector<QKeySequence> shortcuts;

private:
    std::unique_ptr<QTimer> m_chooser;
};

// The notch's menu, as the closed notch and the gear offer it.
const std::vector<std::string> kNotchMenu{"Edit Layout\u2026", "Settings\u2026", "Send Feedback\u2026", "",
                                          "Hide Nimbril",      "Quit Nimbril"};

TEST_F(NotchMenusTest, EveryItemOfTheClosedNotchsMenuCanBeChosenAndTheApplicationStaysUp) {
    ASSERT_TRUE(startRoot());
    rest();
    const QPoint onNotch(640, 6);
    struct Case {
        int index;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {0, [] { return true; }}, {1, [] { return true; }},
        {2, [] { return true; }}, {4, [this] { return coordinator().isHiddenByUser(); }},
        {5, [] { return true; }},
    };
    for (const Case& c : cases) {
        menusSeen = 0;
        titles.clear();
        chooseInNextMenu(c.index);
        ASSERT_TRUE(click(onNotch, 3));
        ASSERT_TRUE(eventually([&] { return menuClosed(); })) << "item " << c.index;
        EXPECT_EQ(menusSeen, 1);
        EXPECT_EQ(titles, kNotchMenu);
        EXPECT_TRUE(eventually(c.done)) << "item " << c.index;
        ASSERT_NE(root->notches(), nullptr);
        settle();
    }
}

// A hide hot key of one symbol key with modifiers shows beside Hide in the notch's menu, as the
// key Qt reads: Ctrl+← as Ctrl+Left, Alt+⌦ as Alt+Del.
TEST_F(NotchMenusTest, HideShowsAHotKeyOfASymbolKeyAsItsShortcut) {
    ASSERT_TRUE(startRoot());
    rest();
    struct Case {
        KeyCombo combo;
        QKeySequence shortcut;
    };
    const Case cases[] = {
        {{123, KeyCombo::kCommand}, QKeySequence(Qt::ControlModifier | Qt::Key_Left)},
        {{117, KeyCombo::kOption}, QKeySequence(Qt::AltModifier | Qt::Key_Delete)},
        {{125, KeyCombo::kShift | KeyCombo::kCommand},
         QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Down)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut.toString().toStdString());
        root->settings().setHideHotKey(c.combo);
        menusSeen = 0;
        titles.clear();
        shortcuts.clear();
        chooseInNextMenu(std::nullopt);
        ASSERT_TRUE(click(QPoint(640, 6), 3));
        ASSERT_TRUE(eventually([&] { return menuClosed(); }));
        ASSERT_EQ(titles, kNotchMenu);
        EXPECT_EQ(shortcuts[4].toString().toStdString(), c.shortcut.toString().toStdString());
        for (std::size_t i = 0; i < shortcuts.size(); ++i)
            if (i != 4) {
                EXPECT_TRUE(shortcuts[i].isEmpty()) << titles[i];
            }
        rest();
    }
}

TEST_F(NotchMenusTest, EveryItemOfTheGearsMenuCanBeChosenAndThePanelStaysUnderIt) {
    ASSERT_TRUE(startRoot());
    rest();
    struct Case {
        int index;
        // Whether the panel is still open once the item did its work.
        bool open;
    };
    // The settings close the notch, and the header that offered the menu goes with the panel;
    // the press that chooses lands on the menu and closes nothing by itself.
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        site().controller().setExpanded(true);
        rest();
        std::optional<QPoint> gear;
        ASSERT_TRUE(eventually([&] { return (gear = centreOf("settingsButton")).has_value(); })) << c.index;
        menusSeen = 0;
        titles.clear();
        chooseInNextMenu(c.index);
        ASSERT_TRUE(click(*gear, 1));
        ASSERT_TRUE(eventually([&] { return menuClosed(); })) << "item " << c.index;
        EXPECT_EQ(titles, kNotchMenu) << "item " << c.index;
        runEvents(0.2);
        ASSERT_NE(root->notches(), nullptr);
        EXPECT_EQ(sites().installed().size(), 1u);
        EXPECT_EQ(site().viewModel().isExpanded(), c.open) << "item " << c.index;
        if (c.index == 4) {
            EXPECT_TRUE(coordinator().isHiddenByUser());
        }
        settle();
    }
}

TEST_F(NotchMenusTest, WhileAMenuIsOpenThePointerNeitherOpensNorClosesTheNotch) {
    const auto below = client->makeWindow({0, 0, 1280, 800}, kGreen);
    client->map(below);
    client->sync();
    ASSERT_TRUE(startRoot());
    rest();
    auto& controller = site().controller();
    site().controller().setExpanded(true);
    rest();
    std::optional<QPoint> gear;
    ASSERT_TRUE(eventually([&] { return (gear = centreOf("settingsButton")).has_value(); }));
    bool heldWhileOpen = false;
    bool stayedOpen = false;
    bool pressedBesideNotch = false;
    // With the menu open the pointer leaves the notch and a press lands on the menu's edge.
    auto probe = std::make_unique<QTimer>();
    probe->setInterval(20);
    QObject::connect(probe.get(), &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        probe->stop();
        heldWhileOpen = controller.isMenuOpen();
        client->xdotool("mousemove_relative -- 0 400");
        runEvents(0.2);
        stayedOpen = site().viewModel().isExpanded() && !controller.pendingDirection();
        // The separator's row at the menu's far edge: on the menu, choosing nothing, beside the notch.
        const QRect separator = menu->actionGeometry(menu->actions().at(3));
        const QPoint edge = menu->mapToGlobal(QPoint(menu->width() - 3, separator.center().y()));
        pressedBesideNotch = !site().viewModel().screenRectNow().contains(QPointF(edge));
        client->xdotool("mousemove " + std::to_string(edge.x()) + " " + std::to_string(edge.y()) + " click 1");
        runEvents(0.2);
        if (menu->isVisible()) client->xdotool("key Escape");
    });
    probe->start();
    menusSeen = 1;
    ASSERT_TRUE(click(*gear, 1));
    ASSERT_TRUE(eventually([&] { return !probe->isActive() && !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(heldWhileOpen);
    EXPECT_TRUE(stayedOpen) << "moves while the menu was open changed nothing";
    EXPECT_TRUE(pressedBesideNotch) << "the press on the menu lay outside the notch";
    EXPECT_TRUE(site().viewModel().isExpanded()) << "the press on the menu was no click elsewhere";
    EXPECT_TRUE(client->pressesOn(below).empty());
    EXPECT_FALSE(controller.isMenuOpen());
}

TEST_F(NotchMenusTest, AfterAMenuTheNotchTakesKeysAgainAndHandsThemBackWhenItCloses) {
    const auto person = client->makeWindow({0, 400, 300, 200}, kGreen);
    client->map(person);
    client->focus(person);
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == person; }));
    ASSERT_TRUE(startRoot());
    rest();
    const auto ours = static_cast<xcb_window_t>(site().panel().winId());
    coordinator().activeController()->toggle();
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == ours; }));
    rest();
    std::optional<QPoint> gear;
    ASSERT_TRUE(eventually([&] { return (gear = centreOf("settingsButton")).has_value(); }));

    chooseInNextMenu(std::nullopt);
    ASSERT_TRUE(click(*gear, 1));
    ASSERT_TRUE(eventually([&] { return menuClosed(); }));
    ASSERT_TRUE(site().viewModel().isExpanded());
    ASSERT_TRUE(eventually([&] { return client->inputFocus() == ours; })) << "the notch has the keyboard again";

    ASSERT_TRUE(client->xdotool("key Escape"));
    EXPECT_TRUE(eventually([&] { return !site().viewModel().isExpanded(); })) << "Escape reached the notch";
    EXPECT_TRUE(eventually([&] { return client->inputFocus() == person; })) << "typing goes on where it was";
}

// The root over the real settings windows.
class SettingsFromTheGearTest : public NotchMenusTest {
protected:
    void SetUp() override {
        NotchMenusTest::SetUp();
        adjust = [this](AppRoot::Platform& platform) { platform.settingsWindows = &settingsWindows; };
    }

    // How many windows of that title the server lists.
    std::size_t settingsWindowsListed() {
        const std::string tree = windowTree();
        std::size_t count = 0;
        for (std::size_t at = tree.find("\"Nimbril Settings\""); at != std::string::npos;
             at = tree.find("\"Nimbril Settings\"", at + 1))
            ++count;
        return count;
    }

    void chooseSettingsFromTheGear() {
        site().controller().setExpanded(true);
        rest();
        std::optional<QPoint> gear;
        ASSERT_TRUE(eventually([&] { return (gear = centreOf("settingsButton")).has_value(); }));
        menusSeen = 0;
        chooseInNextMenu(1);
        ASSERT_TRUE(click(*gear, 1));
        ASSERT_TRUE(eventually([&] { return menuClosed(); }));
    }

    QuickSettingsWindows settingsWindows;
};

TEST_F(SettingsFromTheGearTest, SettingsOpensOneWindowAtItsSizeAndASecondRequestAddsNone) {
    ASSERT_TRUE(startRoot());
    rest();
    chooseSettingsFromTheGear();
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QWindow* shown : QGuiApplication::topLevelWindows())
            if (shown->title() == "Nimbril Settings" && shown->isVisible()) window = qobject_cast<QQuickWindow*>(shown);
        return window != nullptr && settingsWindowsListed() == 1;
    }));
    EXPECT_EQ(window->size(), QSize(940, 880));

    // Asked again (the window now covers the gear): the same window comes forward.
    root->shell().openSettings(std::string("agents"));
    runEvents(0.5);
    EXPECT_EQ(settingsWindowsListed(), 1u);
    EXPECT_EQ(window->size(), QSize(940, 880));
    const QPointer<QQuickWindow> closing = window;
    window->close();
    EXPECT_TRUE(eventually([&] { return !closing || !closing->isVisible(); }));
    EXPECT_TRUE(eventually([&] { return settingsWindowsListed() == 0; }));
}

}  // namespace notch_menus_xvfb_test
}  // namespace nimbril::testing
