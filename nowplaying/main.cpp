// nimbril-nowplaying: follows the MPRIS players on the session bus and prints what one of them
// plays, one JSON line per change, for the application's Now Playing card. Its one argument is
// the folder downloaded covers go to.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "app/base/write_all.h"
#include "nowplaying/mpris_follower.h"

int main(int argc, char** argv) {
    // The helper lives only as long as the application that reads it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const pid_t parent = getppid();
    if (parent == 1) return 0;
    std::signal(SIGTERM, [](int) { _exit(0); });
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication application(argc, argv);
    const std::filesystem::path artworkDirectory = argc > 1 ? argv[1] : "";
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        nimbril::writeAll(STDOUT_FILENO, "{\"event\":\"unavailable\",\"reason\":\"No session bus\"}\n");
        return 3;
    }
    nimbril::nowplaying::MprisFollower follower(bus, artworkDirectory);
    follower.start();

    QTimer parentCheck;
    QObject::connect(&parentCheck, &QTimer::timeout, [parent] {
        if (getppid() != parent) QCoreApplication::exit(0);
    });
    parentCheck.start(2000);
    return application.exec();
}
