#pragma once

// The running application for a test: the composition root over the application's own Linux
// platform on the tests' X server, its folders in a temporary place, started without the runtime
// or the first run, with its notches installed.

#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <memory>

#include <gtest/gtest.h>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/notch/qt_notch_sites.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        useOwnFolders();
        startRoot();
    }
    // The open windows' engines go at the next turn of the event loop, after the root.
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        real.reset();
    }

    void useOwnFolders() {
        ASSERT_FALSE(qtOnXvfb().empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    }
    // A test that starts the application again calls this after the last root has gone.
    void startRoot() {
        real = std::make_unique<LinuxPlatform>();
        AppRoot::Platform faces = real->platform("1.0.0");
        faces.secrets = std::make_shared<MemorySecretsStore>();
        root = std::make_unique<AppRoot>(std::move(faces));
        root->start({.noRuntime = true, .skipOnboarding = true});
        ASSERT_TRUE(runEvents(20, [&] { return !root->notchSites()->installed().empty(); }));
    }

    TempFolder temp;
    std::unique_ptr<LinuxPlatform> real;
    std::unique_ptr<AppRoot> root;
};

}  // namespace nimbril::testing
