#include "app/render/qml_module.h"

#include <QQmlEngine>

#include "app/design/fonts.h"
#include "app/design/view_environment.h"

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

void prepare(QQmlEngine& engine) { engine.addImportPath(kImportPath); }

QUrl fileUrl(const QString& file) { return QUrl(kImportPath + QStringLiteral("/Nimbril/") + file); }

}  // namespace nimbril::QmlModule
