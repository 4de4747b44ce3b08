#include "tests/support/qml_faults.h"

#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

namespace nimbril::testing {
namespace qml_faults_test {

// Lines as Qt writes them: the views' faults count, the platform's notes and the program's own
// reports do not.
TEST(QmlFaults, AViewsScriptErrorsAndBindingLoopsCountAndThePlatformsNotesDoNot) {
    struct Case {
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"qrc:/qt/qml/Nimbril/EditableItem.qml:40: TypeError: Cannot read property 'key' of null", true},
        {"qrc:/qt/qml/Nimbril/SessionHero.qml:119:13: QML ClockHero: Binding loop detected for property \"header\"",
         true},
        {"file:///x/VeskPage.qml:12: ReferenceError: vesks is not defined", true},
        {"QQmlVMEMetaObject: Internal error - attempted to evaluate a function in an invalid context", true},
        {"qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow), sequence: 1, resource id: 2", false},
        {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
        {"failed: 00-hidden", false},
    };
    std::string all;
    std::string expected;
    for (const Case& c : cases) {
        EXPECT_EQ(isQmlFault({}, c.line), c.fault) << c.line;
        all += std::string(c.line) + "\n";
        if (c.fault) expected += std::string(c.line) + "\n";
    }
    EXPECT_EQ(qmlFaultLines(all), expected);
    // A warning in the engine's own category counts whatever it says.
    EXPECT_TRUE(isQmlFault("qml", "Something went wrong"));
    EXPECT_FALSE(isQmlFault("qt.qpa.fonts", "Populating font family aliases took 120 ms"));
}

// A real view that reads a property of nothing is caught while the catcher lives.
TEST(QmlFaults, CatchesWhatALoadedViewReports) {
    QmlFaults faults;
    ViewHarness view;
    ASSERT_TRUE(
        view.load(QStringLiteral("Item { property QtObject nothing: null; width: nothing.width; height: 10 }"), {}, 0))
        << view.errors().toStdString();
    EXPECT_NE(faults.text().find("TypeError"), std::string::npos) << faults.text();
    faults.clear();
    EXPECT_EQ(faults.text(), "");
}

}  // namespace qml_faults_test
}  // namespace nimbril::testing
