#include "app/platform/process/qt_program_starter.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include "app/platform/background_work.h"

namespace nimbril {

void QtProgramStarter::startFirst(std::vector<Program> programs, Started started) {
    m_background.run([programs = std::move(programs), started = std::move(started)]() -> BackgroundWork::FollowUp {
        bool ok = false;
        for (const Program& program : programs) {
            QStringList arguments;
            for (const std::string& argument : program.arguments) arguments << QString::fromStdString(argument);
            ok = QProcess::startDetached(QString::fromStdString(program.path), arguments);
            if (ok) break;
        }
        if (!started) return nullptr;
        return [started, ok] { started(ok); };
    });
}

}  // namespace nimbril
