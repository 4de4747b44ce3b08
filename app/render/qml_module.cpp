#include "app/render/qml_module.h"

#include <QCoreApplication>
#include <QQmlEngine>

#include "app/design/fonts.h"
#include "app/design/view_environment.h"
#include "app/platform/clock.h"
#include "app/platform/qt_scheduler.h"
#include "app/render/controls/file_thumbnails.h"

// Generated with the module's type registrations; referencing it keeps them linked into
// programs that take the module from a static library.
void qml_register_types_Nimbril();

namespace nimbril::QmlModule {

namespace {

Services current;
const QString kImportPath = QStringLiteral("qrc:/qt/qml");

}  // namespace

void start(const Services& services) {
    volatile auto keepRegistrations = &qml_register_types_Nimbril;
    Q_UNUSED(keepRegistrations);
    current = services;
    ViewEnvironment::followReduceMotion(services.reduceMotion);
    Fonts::load();
}

const Services& services() { return current; }

const Clock& clock() {
    static const SystemClock system;
    return current.clock ? *current.clock : system;
}

Scheduler& scheduler() {
    if (current.scheduler) return *current.scheduler;
    // Made on first use and owned by the application, so its timers go before the event loop.
    static QtScheduler* loop = new QtScheduler(clock(), QCoreApplication::instance());
    return *loop;
}

void prepare(QQmlEngine& engine) { engine.addImportPath(kImportPath); }

std::shared_ptr<FileThumbnails> thumbnails() {
    static const auto iconsOnly = std::make_shared<FileThumbnails>();
    return current.thumbnails ? current.thumbnails : iconsOnly;
}

QUrl fileUrl(const QString& file) { return QUrl(kImportPath + QStringLiteral("/Nimbril/") + file); }

}  // namespace nimbril::QmlModule
