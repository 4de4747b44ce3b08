#pragma once
// A client of a test's own accessibility bus, as a screen reader is (accessibility_listener.py,
// on Debian's pyatspi): it hears the events a screen reader hears and reads each event's source,
// and it reads the accessible tree of an application. Both run the Qt event loop while they wait,
// so that the application of the test's own process can answer them.

#include <QProcess>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/accessibility_bus.h"

namespace nimbril::testing {

// What is said of an accessible object: at-spi's role name ("push button", "combo box"), its
// name and description, and its state names ("focused", "checked", "showing", ...).
struct AccessibleObject {
    std::string role;
    std::string name;
    std::string description;
    std::vector<std::string> states;

    bool has(const std::string& state) const;
};

// One event, with its source as the listener read it when it came.
struct AccessibleEvent {
    std::string type;  // "object:state-changed:focused", "object:property-change:accessible-name", ...
    int detail1 = 0;
    int detail2 = 0;
    std::string data;  // a string event's text: a new name, inserted text
    AccessibleObject source;
};

// The range and value of an object that has one (a slider, a spin button).
struct AccessibleValue {
    double minimum = 0;
    double maximum = 0;
    double current = 0;
};

// One node of an application's tree, in document order under its parent at depth - 1.
struct AccessibleNode {
    int depth = 0;
    AccessibleObject object;
    std::optional<AccessibleValue> value;
    bool showing() const { return object.has("showing"); }
};

class AccessibilityListener {
public:
    enum class Hears {
        // Every event a screen reader asks for.
        Everything,
        // Focus, selection (and checked) and name changes alone.
        FocusSelectionAndNames,
    };
    // Listening on `bus` once it returns; none when the listener did not start. The application
    // hears of the new listener over the bus: start it before the steps it should hear.
    static std::unique_ptr<AccessibilityListener> start(const AccessibilityBus& bus, Hears hears = Hears::Everything);
    ~AccessibilityListener();
    AccessibilityListener(const AccessibilityListener&) = delete;
    AccessibilityListener& operator=(const AccessibilityListener&) = delete;

    // Every event heard so far, in order (what has arrived is read first).
    const std::vector<AccessibleEvent>& events();
    // Forgets the events heard so far.
    void clear();
    // Whether the listener still runs, and what it wrote to its error stream.
    bool running() const { return m_process.state() == QProcess::Running; }
    std::string errors();

private:
    AccessibilityListener() = default;
    void readLines();
    QProcess m_process;
    QByteArray m_partial;
    std::vector<AccessibleEvent> m_events;
};

// The accessible tree of the application of process `pid` (this process's by default), as a
// client of `bus` reads it; none, with the reason in `why` when given, when it is not on the bus
// within `seconds`.
std::optional<std::vector<AccessibleNode>> accessibleTree(const AccessibilityBus& bus, long long pid = 0,
                                                          double seconds = 60, std::string* why = nullptr);

// One line a node, indented by depth, for a failing test's message.
std::string describeTree(const std::vector<AccessibleNode>& tree);

}  // namespace nimbril::testing
