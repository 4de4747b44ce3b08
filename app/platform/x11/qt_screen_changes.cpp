#include "app/platform/x11/qt_screen_changes.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace nimbril {
namespace {

void followScreen(QObject& context, QScreen* screen, const std::shared_ptr<std::function<void()>>& changed) {
    QObject::connect(screen, &QScreen::geometryChanged, &context, [changed] { (*changed)(); });
    QObject::connect(screen, &QScreen::availableGeometryChanged, &context, [changed] { (*changed)(); });
}

}  // namespace

void followQtScreenChanges(QObject& context, std::function<void()> changed) {
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    for (QScreen* screen : QGuiApplication::screens()) followScreen(context, screen, shared);
    auto* application = qGuiApp;
    QObject::connect(application, &QGuiApplication::screenAdded, &context, [&context, shared](QScreen* screen) {
        followScreen(context, screen, shared);
        (*shared)();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, &context, [shared](QScreen*) { (*shared)(); });
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, &context,
                     [shared](QScreen*) { (*shared)(); });
}

}  // namespace nimbril
