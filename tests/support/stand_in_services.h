#pragma once
// Stand-ins for the system's services on the private bus a test program runs on: a Python script
// that owns their names, started once per test program and ended with its standard input.

#include <QProcess>
#include <QString>

#include <string>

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

}  // namespace nimbril::testing
