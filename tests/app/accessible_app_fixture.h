#pragma once

// The running application as assistive technology meets it: the tests' X server with the
// desktop's accessibility bus of the test's own (tests/support/accessibility_bus.h), which the
// application's Qt speaks to, and a listener of the test's own on it
// (tests/support/accessibility_listener.h). The bus must come before anything else in the
// program makes the Qt application, as it does in the whole application's tests, one process a
// case.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/running_app_fixture.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/support/accessibility_bus.h"
#include "tests/support/accessibility_listener.h"

namespace nimbril::testing {

class AccessibleAppTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startAccessibilityBus());
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(startRoot());
    }

    // The X server, with this process's Qt on the test's own accessibility bus.
    void startAccessibilityBus(const std::vector<std::string>& screens = {"1280x800x24"}) {
        qtOnXvfb(screens, false, [this](const std::string& display) {
            bus = AccessibilityBus::start(display, temp / "a11y");
            if (bus) bus->useInThisProcess();
        });
        ASSERT_TRUE(bus) << "the accessibility bus did not start, or the Qt application was made before it";
    }
    // A listener that hears what a screen reader hears, reading each event's source as one does.
    void listen(AccessibilityListener::Hears hears = AccessibilityListener::Hears::Everything) {
        listener = AccessibilityListener::start(*bus, hears);
        ASSERT_TRUE(listener) << "the listener did not start";
    }
    // The application's accessible tree as a client of the bus reads it; fails the test when the
    // application is not on the bus.
    std::vector<AccessibleNode> tree() {
        std::string why;
        auto read = accessibleTree(*bus, 0, 60, &why);
        EXPECT_TRUE(read.has_value()) << why;
        return read ? *read : std::vector<AccessibleNode>{};
    }

    std::unique_ptr<AccessibilityBus> bus;
    std::unique_ptr<AccessibilityListener> listener;
};

}  // namespace nimbril::testing
