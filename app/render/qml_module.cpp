#include "app/render/qml_module.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

#include "app/design/fonts.h"
#include "app/design/view_environment.h"
#include "app/platform/accessibility/reduce_motion_setting.h"
#include "app/platform/clock.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/qt_scheduler.h"
#include "app/render/components/link_opener.h"
#include "app/render/controls/file_thumbnails.h"

// Generated with the module's type registrations; referencing it keeps them linked into
// programs that take the module from a static library.
void qml_register_types_Nimbril();

namespace nimbril::QmlModule {

namespace {

// A desktop that never asks for reduced motion.
class NoReduceMotion final : public ReduceMotionSetting {
public:
    bool isOn() const override { return false; }
    void observe(Changed) override {}
};

class NoLinks final : public LinkOpener {
public:
    void openURL(std::string_view) override {}
};

// A clipboard that keeps nothing and holds no text.
class NoPasteboard final : public Pasteboard {
public:
    std::optional<std::string> plainText() const override { return std::nullopt; }
    void setPlainText(const std::string&) override {}
    void setConcealedText(const std::string&) override {}
    void setImageFile(const std::string&) override {}
    void setSVG(const std::string&) override {}
};

// Made on first use, so a run that gives every service never makes the stand-ins'.
std::optional<Services>& current() {
    static std::optional<Services> services;
    return services;
}

const QString kImportPath = QStringLiteral("qrc:/qt/qml");

}  // namespace

ReduceMotionSetting& noReduceMotion() {
    static NoReduceMotion never;
    return never;
}

const Clock& systemClock() {
    static const SystemClock system;
    return system;
}

std::shared_ptr<Scheduler> eventLoopOver(const Clock& clock) {
    // Owned by its services, and by the application at the latest, so its timers go before the
    // event loop does.
    auto* loop = new QtScheduler(clock, QCoreApplication::instance());
    return std::shared_ptr<Scheduler>(loop, [held = QPointer<QtScheduler>(loop)](Scheduler*) { delete held.data(); });
}

LinkOpener& noLinks() {
    static NoLinks nowhere;
    return nowhere;
}

Pasteboard& noPasteboard() {
    static NoPasteboard nothing;
    return nothing;
}

std::shared_ptr<FileThumbnails> iconsOnly() {
    static const auto icons = std::make_shared<FileThumbnails>();
    return icons;
}

void start(const Services& services) {
    volatile auto keepRegistrations = &qml_register_types_Nimbril;
    Q_UNUSED(keepRegistrations);
    current().emplace(services);
    ViewEnvironment::followReduceMotion(&services.reduceMotion);
    Fonts::load();
}

const Services& services() {
    if (!current()) current().emplace();
    return *current();
}

const Clock& clock() { return services().clock; }

Scheduler& scheduler() { return services().scheduler; }

void prepare(QQmlEngine& engine) { engine.addImportPath(kImportPath); }

std::shared_ptr<FileThumbnails> thumbnails() {
    const std::shared_ptr<FileThumbnails>& given = services().thumbnails;
    return given ? given : iconsOnly();
}

QUrl fileUrl(const QString& file) { return QUrl(kImportPath + QStringLiteral("/Nimbril/") + file); }

}  // namespace nimbril::QmlModule
