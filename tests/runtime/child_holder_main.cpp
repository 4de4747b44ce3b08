// Starts a child through the application's launcher, prints the child's process id and dies at
// once without any clean-up, as a crashing application would.
#include "app/platform/process/process_environment.h"
#include "app/platform/process/linux_child_process.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nimbril::LinuxChildProcessLauncher launcher;
    std::string line;
    nimbril::ChildProcessHandlers handlers;
    handlers.standardOutput = [&line](std::string_view chunk) {
        line.append(chunk);
        if (line.find('\n') == std::string::npos) return;
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        ::_exit(0);
    };
    auto launched = launcher.launch({"/bin/sh", {"-c", "echo $$; exec sleep 60"}, nimbril::currentProcessEnvironment()},
                                    std::move(handlers));
    if (!launched.child) return 2;
    QTimer::singleShot(20000, [] { ::_exit(3); });
    return app.exec();
}
