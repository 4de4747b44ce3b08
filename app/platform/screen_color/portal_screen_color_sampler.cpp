#include "app/platform/screen_color/portal_screen_color_sampler.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <memory>

namespace nimbril {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Receives the request's one Response signal and answers the pick.
class PickResponse : public QObject {
    Q_OBJECT
public:
    explicit PickResponse(ScreenColorSampler::Picked done) : m_done(std::move(done)) {}

    void finish(std::optional<SampledColor> color) {
        if (!m_done) return;
        auto done = std::move(m_done);
        m_done = nullptr;
        QDBusConnection::sessionBus().disconnect(kService, m_path, QStringLiteral("org.freedesktop.portal.Request"),
                                                 QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
        deleteLater();
        done(color);
    }

    const QString& path() const { return m_path; }

    void listen(const QString& path) {
        if (!m_path.isEmpty())
            QDBusConnection::sessionBus().disconnect(kService, m_path, QStringLiteral("org.freedesktop.portal.Request"),
                                                     QStringLiteral("Response"), this,
                                                     SLOT(onResponse(uint, QVariantMap)));
        m_path = path;
        QDBusConnection::sessionBus().connect(kService, path, QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    }

public slots:
    void onResponse(uint response, const QVariantMap& results) {
        if (response != 0 || !results.contains(QStringLiteral("color"))) {
            finish(std::nullopt);
            return;
        }
        const QDBusArgument argument = results.value(QStringLiteral("color")).value<QDBusArgument>();
        double red = 0, green = 0, blue = 0;
        argument.beginStructure();
        argument >> red >> green >> blue;
        argument.endStructure();
        finish(SampledColor{red, green, blue, 1});
    }

private:
    ScreenColorSampler::Picked m_done;
    QString m_path;
};

}  // namespace

PortalScreenColorSampler::PortalScreenColorSampler(QObject* parent) : QObject(parent) {}

bool PortalScreenColorSampler::isAvailable() const {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return false;
    if (bus->isServiceRegistered(kService)) return true;
    const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kService);
}

void PortalScreenColorSampler::pick(Picked done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    auto* response = new PickResponse(std::move(done));
    response->setParent(this);
    // The request's path is known before the call, so its answer cannot come before we listen.
    const QString token = QStringLiteral("nimbril_pick_%1").arg(++m_requests);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    response->listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), response);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, response, [response, watcher] {
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        watcher->deleteLater();
        if (reply.isError()) {
            response->finish(std::nullopt);
            return;
        }
        // An older portal may answer with a path of its own choosing.
        const QString path = reply.value().path();
        if (!path.isEmpty() && path != response->path()) response->listen(path);
    });
}

}  // namespace nimbril

#include "portal_screen_color_sampler.moc"
