// The settings window and the shell's alerts in the running application: the root over the Linux
// platform on the tests' X server, in a temporary home, with keys typed through the server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QAbstractButton>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/system/app_profile.h"
#include "app/system/app_settings.h"
#include "app/system/app_settings_object.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/qt_notch_sites.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/shell/settings_window.h"
#include "app/shell/app_activation.h"
#include "app/shell/shell.h"
#include "app/shell/url_commands.h"
#include "tests/app/running_app_fixture.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace settings_window_xvfb_test {

namespace fs = std::filesystem;

// Each test starts the application itself, some of them twice.
class SettingsWindowXvfbTest : public RunningAppTest {
protected:
    void SetUp() override { useOwnFolders(); }

    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    // The first visible item of that name in the drawn tree.
    static QQuickItem* find(QQuickWindow* window, const QString& name) {
        std::vector<QQuickItem*> queue{window->contentItem()};
        while (!queue.empty()) {
            QQuickItem* item = queue.back();
            queue.pop_back();
            if (!item->isVisible()) continue;
            if (item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems()) queue.push_back(child);
        }
        return nullptr;
    }
    QQuickWindow* openSettings(const std::string& pane) {
        root->shell().openSettings(pane);
        QQuickWindow* window = nullptr;
        runEvents(10, [&] { return (window = settingsWindow()) != nullptr && window->isExposed(); });
        return window;
    }

    X11TestClient x11{qtOnXvfb()};
};

// What a watcher saw of the modal alert while the shell waited for its answer.
struct AlertWatch {
    QString title;
    bool pressedReturn = false;
    // Still up long after Return: closed by hand so the test ends, and failed.
    bool forced = false;
};

// Polls from inside the alert's own event loop: once the box is on the server's screen, types
// Return there; closes it after a while if the key did nothing.
std::unique_ptr<QTimer> watchAlert(X11TestClient& x11, AlertWatch& watch) {
    auto timer = std::make_unique<QTimer>();
    auto since = std::make_shared<QElapsedTimer>();
    timer->setInterval(50);
    QObject::connect(timer.get(), &QTimer::timeout, [&x11, &watch, since] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        if (!since->isValid()) {
            since->start();
            watch.title = box->text();
            return;
        }
        // The server gives the box the keyboard's focus once it is mapped.
        if (!watch.pressedReturn && since->elapsed() > 300) {
            if (const char* folder = std::getenv("NIMBRIL_TEST_PICTURES"))
                QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/explanation-alert.png");
            watch.pressedReturn = x11.xdotool("key Return");
            since->restart();
        } else if (watch.pressedReturn && since->elapsed() > 5000) {
            watch.forced = true;
            box->reject();
        }
    });
    timer->start();
    return timer;
}

TEST_F(SettingsWindowXvfbTest, TheExplanationAlertClosesWithReturnOnItsFirstAnswer) {
    startRoot();
    ASSERT_NE(openSettings("about"), nullptr);
    ASSERT_EQ(root->activation().count(), 1);

    Vesk card;
    card.payload.id = "deploy";
    card.payload.title = "Deploy";
    card.source = VeskSource{std::string(kWebhookSourceID), "Terminal"};
    card.receivedAt = static_cast<double>(QDateTime::currentSecsSinceEpoch());

    AlertWatch watch;
    const auto timer = watchAlert(x11, watch);
    root->shell().explain(card);
    timer->stop();

    EXPECT_EQ(watch.title, "From Terminal");
    EXPECT_TRUE(watch.pressedReturn);
    EXPECT_FALSE(watch.forced) << "Return left the alert up";
    // "OK": neither the Command Line pane ("Terminal Settings…") nor muting.
    QQuickWindow* window = settingsWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem* sidebar = find(window, "settingsSidebar");
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->property("currentIndex").toInt(), static_cast<int>(SettingsPane::about));
    EXPECT_TRUE(root->store().mutedSources().empty());
    EXPECT_EQ(root->activation().count(), 1) << "the alert gave its hold back";
}

TEST_F(SettingsWindowXvfbTest, TheExplanationAlertShowsAnAmpersandOfTheSourceInItsButtons) {
    startRoot();
    Vesk card;
    card.payload.id = "build";
    card.payload.title = "Nightly build";
    card.source = VeskSource{"dev.example.lab", "R&D"};
    card.receivedAt = static_cast<double>(QDateTime::currentSecsSinceEpoch());

    // Read from inside the alert's own loop once it is on the screen, then closed with its
    // first answer ("OK").
    std::vector<QString> titles;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        for (QAbstractButton* button : box->buttons()) titles.push_back(button->text());
        box->reject();
    });
    timer.start();
    root->shell().explain(card);
    timer.stop();

    std::sort(titles.begin(), titles.end());
    // "&&" is how a button shows one "&": nothing in these titles marks a mnemonic.
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Mute R&&D"), QStringLiteral("OK"),
                                            QStringLiteral("R&&D Settings\u2026")}));
    for (const QString& title : titles) EXPECT_TRUE(QKeySequence::mnemonic(title).isEmpty()) << title.toStdString();
    EXPECT_TRUE(root->store().mutedSources().empty()) << "closed with OK";
}

// The settings suite's file, as the next run reads it.
nlohmann::json settingsSuite(const fs::path& config) {
    std::ifstream in(config / "Nimbril" / (std::string(AppProfile::kSettingsSuite) + ".json"));
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

TEST_F(SettingsWindowXvfbTest, TheWindowReopensWhereAndAsLargeAsItWasLeftAndOnTheScreenAfterItChanged) {
    startRoot();
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    // Nothing kept yet: the ideal size, centred, its title bar on the 1280 × 800 screen.
    EXPECT_EQ(window->geometry(), QRect(170, 0, 940, 880));

    // Moved and resized as the window manager does it, through the server (the screen is lower
    // than the window may be, so its top stays on the screen's).
    const std::string id = std::to_string(window->winId());
    ASSERT_TRUE(x11.xdotool("windowsize " + id + " 1000 860 windowmove " + id + " 150 0"));
    ASSERT_TRUE(runEvents(5, [&] { return window->geometry() == QRect(150, 0, 1000, 860); }))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->width() << "x" << window->height();
    window->close();
    ASSERT_TRUE(runEvents(5, [&] { return settingsWindow() == nullptr; }));
    EXPECT_EQ(settingsSuite(temp / "config").value("SettingsWindow", ""), "150 0 1000 860");

    window = openSettings("about");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QRect(150, 0, 1000, 860));
    window->close();
    ASSERT_TRUE(runEvents(5, [&] { return settingsWindow() == nullptr; }));

    // The next run, after the window was left on a screen that is no longer there.
    TearDown();
    nlohmann::json suite = settingsSuite(temp / "config");
    ASSERT_TRUE(suite.is_object());
    suite["SettingsWindow"] = "3000 2500 1000 860";
    std::ofstream(temp / "config" / "Nimbril" / (std::string(AppProfile::kSettingsSuite) + ".json")) << suite.dump();
    startRoot();
    window = openSettings("general");
    ASSERT_NE(window, nullptr);
    // As large as it was; moved in, its top on the screen's top since it is taller than the screen.
    EXPECT_EQ(window->geometry(), QRect(280, 0, 1000, 860));
}

// Settings ▸ General's recorder takes a combination with the arrows and the function keys,
// which the system-wide grab knows, and names them as their caps do; each is the setting.
TEST_F(SettingsWindowXvfbTest, TheShortcutRecorderTakesArrowsAndFunctionKeysAndNamesThem) {
    startRoot();
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    QQuickItem* button = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (button = find(window, "quickAddShortcutButton")) != nullptr; }));
    const std::string id = std::to_string(window->winId());
    struct Case {
        const char* keys;
        KeyCombo combo;
        const char* shown;
    };
    const Case cases[] = {
        {"ctrl+Left", {123, KeyCombo::kCommand}, "Ctrl+←"},
        {"super+F5", {96, KeyCombo::kControl}, "Super+F5"},
        {"ctrl+alt+Delete", {117, KeyCombo::kCommand | KeyCombo::kOption}, "Alt+Ctrl+⌦"},
    };
    for (const Case& c : cases) {
        // A click on the button, as a person gives it.
        const QPointF middle = button->mapToGlobal(QPointF(button->width() / 2, button->height() / 2));
        ASSERT_TRUE(x11.xdotool("windowfocus --sync " + id + " mousemove " + std::to_string(int(middle.x())) + " " +
                                std::to_string(int(middle.y())) + " click 1"));
        ASSERT_TRUE(runEvents(10, [&] { return button->property("text").toString() == "Press a shortcut…"; }))
            << c.keys << ": " << button->property("text").toString().toStdString();
        ASSERT_TRUE(x11.xdotool(std::string("key ") + c.keys));
        EXPECT_TRUE(runEvents(10, [&] { return root->settings().settings().quickAddHotKey() == c.combo; }))
            << c.keys << ": "
            << (root->settings().settings().quickAddHotKey() ? root->settings().settings().quickAddHotKey()->keyCode
                                                             : 0);
        EXPECT_TRUE(runEvents(10, [&] { return button->property("text").toString() == QString::fromUtf8(c.shown); }))
            << c.keys << ": " << button->property("text").toString().toStdString();
    }
    if (const char* folder = std::getenv("NIMBRIL_TEST_PICTURES"))
        window->grabWindow().save(QString(folder) + "/general-recorded-shortcut.png");
}

// The texts that explain, in every pane (a built-in source's page with its options among them)
// and at the window's ideal width and a narrow one: none is cut, each wraps within the pane, which
// grows or scrolls for it.
TEST_F(SettingsWindowXvfbTest, NoExplanationInAPaneIsCutOrRunsPastItsEdge) {
    startRoot();
    QQuickWindow* window = openSettings("general");
    ASSERT_NE(window, nullptr);
    const std::string id = std::to_string(window->winId());
    struct Shown {
        std::string link;
        // A sentence the pane shows, found whole.
        QString sentence;
    };
    const Shown panes[] = {
        {"general", QStringLiteral("Open Nimbril opens or closes the notch from anywhere")},
        {"extensions/builtin.shelf",
         QStringLiteral("Past a quit, the Shelf holds copies in Nimbril\u2019s own folder, "
                        "so the originals can move or go. On a file system that clones "
                        "files, such as Btrfs or XFS, a copy takes no extra space until one "
                        "of them changes.")},
        {"extensions/builtin.pip", QStringLiteral("")},
        {"agents", QStringLiteral("")},
        {"webhooks", QStringLiteral("")},
        {"feedback", QStringLiteral("")},
        {"about", QStringLiteral("")},
    };
    for (const int width : {940, 700}) {
        ASSERT_TRUE(x11.xdotool("windowsize " + id + " " + std::to_string(width) + " 780"));
        ASSERT_TRUE(runEvents(5, [&] { return window->width() == width; })) << window->width();
        for (const Shown& pane : panes) {
            SCOPED_TRACE(pane.link + " at " + std::to_string(width));
            root->urlCommands().handleURL("nimbril://settings/" + pane.link);
            runEvents(1.0);
            // Every shown text that reads as a sentence or more.
            std::vector<QQuickItem*> sentences;
            bool found = pane.sentence.isEmpty();
            std::vector<QQuickItem*> queue{window->contentItem()};
            while (!queue.empty()) {
                QQuickItem* item = queue.back();
                queue.pop_back();
                if (!item->isVisible() || item->opacity() == 0) continue;
                for (QQuickItem* child : item->childItems()) queue.push_back(child);
                const QString text = item->property("text").toString();
                if (!item->inherits("QQuickText") || text.count(QLatin1Char(' ')) < 6) continue;
                sentences.push_back(item);
                found = found || text.startsWith(pane.sentence);
            }
            EXPECT_TRUE(found) << pane.sentence.toStdString();
            EXPECT_FALSE(sentences.empty());
            for (QQuickItem* text : sentences) {
                const std::string said = text->property("text").toString().left(30).toStdString();
                EXPECT_FALSE(text->property("truncated").toBool()) << said << "… is cut";
                const QRectF inWindow = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                // Where its lines end as drawn: an unwrapped line runs on past the text's width.
                const double drawn = text->property("contentWidth").toDouble();
                EXPECT_LE(inWindow.left() + drawn, window->width() + 0.5) << said << "… runs past the window's edge";
            }
        }
    }
}

}  // namespace settings_window_xvfb_test
}  // namespace nimbril::testing
