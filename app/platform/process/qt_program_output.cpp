#include "app/platform/process/qt_program_output.h"

#include "app/platform/process/child_setup.h"

#include <QProcess>

#include <algorithm>
#include <cmath>

namespace nimbril {
namespace {

// QProcess waits in int milliseconds; a day is far beyond any limit given here.
int waitMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::min(seconds, 86400.0) * 1000);
}

std::string text(const QString& string) { return string.toStdString(); }

}  // namespace

ProgramOutput readProgramOutput(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                double timeLimitSeconds) {
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    QStringList list;
    for (const std::string& argument : arguments) list << QString::fromStdString(argument);
    process.setArguments(list);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier(childSetup());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1))
        return ProgramOutput{std::nullopt,
                             "Couldn’t start “" + program.string() + "” (" + text(process.errorString()) + ")."};
    // False also comes back when the program had already ended; only one still running is late.
    if (!process.waitForFinished(waitMilliseconds(timeLimitSeconds)) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
        return ProgramOutput{std::nullopt, "“" + program.string() + "” didn’t finish in time."};
    }
    const QByteArray output = process.readAllStandardOutput();
    return ProgramOutput{std::string(output.constData(), static_cast<std::size_t>(output.size())), {}};
}

}  // namespace nimbril
