#include "app/platform/network/qt_network_reachability.h"

#include <QNetworkInformation>
#include <QTimer>

namespace nimbril {
namespace {

QNetworkInformation* information() {
    // Loading is process-wide and done once; a failed load leaves no instance.
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    (void)loaded;
    return QNetworkInformation::instance();
}

}  // namespace

QtNetworkReachability::QtNetworkReachability() = default;

QtNetworkReachability::~QtNetworkReachability() { stop(); }

void QtNetworkReachability::start(std::function<void(bool)> changed) {
    stop();
    m_changed = std::move(changed);
    if (QNetworkInformation* info = information())
        m_connection =
            QObject::connect(info, &QNetworkInformation::reachabilityChanged, &m_receiver, [this] { report(); });
    const unsigned generation = m_generation;
    QTimer::singleShot(0, &m_receiver, [this, generation] {
        if (generation == m_generation) report();
    });
}

void QtNetworkReachability::stop() {
    QObject::disconnect(m_connection);
    m_changed = nullptr;
    ++m_generation;
}

bool QtNetworkReachability::isUp() const {
    const QNetworkInformation* info = information();
    const auto reachability = info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
    // A backend that cannot tell counts like none at all: the refresh loop still retries.
    return reachability == QNetworkInformation::Reachability::Online ||
           reachability == QNetworkInformation::Reachability::Unknown;
}

void QtNetworkReachability::report() {
    if (!m_changed) return;
    auto changed = m_changed;
    changed(isUp());
}

}  // namespace nimbril
