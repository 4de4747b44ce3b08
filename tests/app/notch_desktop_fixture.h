#pragma once
// The whole application root on an X server of the test's own, with its notches on the server's
// screens, the root's timers on the test's clock and a client of the test's own beside it.

#include "app/app/app_root.h"
#include "app/app/x11_notch_desktop.h"
#include "app/design/text_entry_qml.h"
#include "app/platform/pasteboard/qt_paste_text_reader.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/qt_notch_sites.h"
#include "tests/app/fake_app_platform.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nimbril::testing {

class NotchDesktopTest : public ::testing::Test, protected FakeAppPlatform {
protected:
    // The program's server: one 1280 × 800 screen unless a test program asks for others first.
    virtual std::string startServer() { return qtOnXvfb(); }

    void SetUp() override;
    void TearDown() override;

    // Makes and starts the root; true once a notch window shows on every screen.
    // Without the first run unless a test asks for it: it would take the notch over.
    bool startRoot(LaunchOptions options = {.noRuntime = true, .skipOnboarding = true});

    NotchCoordinator& coordinator() { return *root->notches(); }
    QtNotchSites& sites() { return *root->notchSites(); }
    // The notch of the first screen.
    QtNotchSite& site() { return *sites().installed().front(); }

    // Runs the event loop until `condition` holds; generous, nothing measures how long it took.
    static bool eventually(const std::function<bool()>& condition);
    // The root's waits, run on the test's clock once the server's events have arrived.
    void advance(double seconds);

    // Parts of the desktop a test puts in place of the real ones.
    struct DesktopFaces {
        PopUpMenu* menu = nullptr;
        HintWindows* hints = nullptr;
        ScreenSource* screens = nullptr;
        FileReveal* files = nullptr;
        DragSelectionWatch* drags = nullptr;
        DragProxies* dragProxies = nullptr;
    };
    // The root is made on the test's desktop with these parts in place; each must outlive the
    // test (a member of its fixture).
    void useDesktop(const DesktopFaces& faces);

    // `xwininfo -root -children` as the server answers it.
    std::string windowTree();
    // The screen in `area` as a picture, kept under NIMBRIL_VIEW_SNAPSHOTS when that is set.
    void snapshot(const std::string& name, const PixelRect& area);

    std::string display;
    std::unique_ptr<X11TestClient> client;
    // The desktop's pastes read as Qt does.
    QtPasteTextReader pasteText{TextEntryQml::kPasteLimit};
    std::unique_ptr<X11NotchDesktop> desktop;
    std::unique_ptr<NotchDesktop> faces;
    // The system-wide keys the root registers at start; none by default.
    GlobalHotKeyManager* hotKeys = nullptr;
    // What a test changes in the root's platform before the root is made: its own faces of the
    // desktop, a folder chooser, alerts.
    std::function<void(AppRoot::Platform&)> adjust = [](AppRoot::Platform&) {};
    std::unique_ptr<AppRoot> root;
};

}  // namespace nimbril::testing
