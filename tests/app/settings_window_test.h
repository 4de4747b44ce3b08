#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QWindow>

#include <string>

#include "app/app/app_root.h"
#include "app/shell/url_commands.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {

// A running-app test of the settings window over `Fixture` (RunningAppTest or one built on it):
// the tests' X client connected, the window found by its title, opened at a link as a later
// launch hands one over, and closed after each case.
template <class Fixture>
class SettingsWindowTest : public Fixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Fixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(this->connectClient());
    }
    void TearDown() override {
        if (QQuickWindow* window = settingsWindow()) window->close();
        runEvents(0.5);
        Fixture::TearDown();
    }

    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    // Opens the settings at `link` and waits for the window to be shown, to have the keyboard and
    // for its pane to have come.
    QQuickWindow* openSettings(const std::string& link) {
        this->root->urlCommands().handleURL("nimbril://settings/" + link);
        QQuickWindow* window = nullptr;
        runEvents(20, [&] { return (window = settingsWindow()) != nullptr && window->isExposed(); });
        if (!window) return nullptr;
        window->requestActivate();
        runEvents(10, [&] { return window->isActive(); });
        runEvents(0.5);
        return window;
    }
};

}  // namespace nimbril::testing
