#include "app/app/application.h"

#include "app/app/unix_signal_watcher.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/log.h"
#include "app/platform/qt_scheduler.h"
#include "app/runtime/extension_host.h"
#include "app/platform/sockets/socket_loopback_listener.h"
#include "app/system/support_paths.h"

#include <nimbril/version.h>

#include <QCoreApplication>

#include <unicode/calendar.h>  // the store takes an optional calendar by unique_ptr

#include <csignal>

namespace nimbril {

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (const std::string& argument : arguments)
        if (argument == "--no-runtime") options.noRuntime = true;
    return options;
}

int runApplication(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBRIL_VERSION));
    const LaunchOptions options = parseLaunchOptions(std::vector<std::string>(argv, argv + argc));

    SystemClock clock;
    QtScheduler scheduler(clock);
    VeskStore store(clock, scheduler);
    SocketLoopbackListener listener;
    ExtensionHost host(store, SupportPaths::root(), NIMBRIL_VERSION, listener, scheduler, clock);

    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, &app, [&host](int) {
        // Held requests are released and every connection closed before the loop ends.
        host.stop();
        QCoreApplication::quit();
    });

    if (options.noRuntime)
        host.startWithoutRuntime();
    else
        host.start();
    return app.exec();
}

}  // namespace nimbril
