#include <nimbril/version.h>

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBRIL_VERSION));
    QTextStream(stdout) << "Nimbril " << NIMBRIL_VERSION << Qt::endl;
    return 0;
}
