#pragma once
// Stand-ins for the system's services on the private bus a test program runs on: a Python script
// that owns their names, started once per test program and ended with its standard input.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

#include <cstdlib>
#include <string>

#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {

class StandInServices {
public:
    StandInServices(const char* python, const char* script) {
        m_process.start(QString::fromUtf8(python), {QString::fromUtf8(script)});
        // The script prints "ready" once it owns every name.
        if (m_process.waitForReadyRead(30000)) m_ready = m_process.readAllStandardOutput().trimmed() == "ready";
    }
    ~StandInServices() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) m_process.kill();
    }
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    bool ready() const { return m_ready; }
    std::string errors() { return m_process.readAllStandardError().toStdString(); }

private:
    QProcess m_process;
    bool m_ready = false;
};

#if defined(SYSTEM_PYTHON) && defined(STAND_INS)
// A suite whose tests share the stand-ins the program was built with (nimbril_bus_test).
class StandInsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureCoreApplication();
        s_services = new StandInServices(SYSTEM_PYTHON, STAND_INS);
    }
    static void TearDownTestSuite() {
        delete s_services;
        s_services = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(std::getenv("DBUS_SESSION_BUS_ADDRESS")) << "runs under dbus-run-session";
        ASSERT_TRUE(s_services->ready()) << "the stand-ins did not start: " << s_services->errors();
    }

    static inline StandInServices* s_services = nullptr;
};
#endif

}  // namespace nimbril::testing
