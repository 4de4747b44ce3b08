#include "app/render/components/periodic_timeline.h"

#include <cmath>

#include "app/platform/clock.h"
#include "app/render/components/periodic_schedule.h"
#include "app/render/qml_module.h"

namespace nimbril {

PeriodicTimeline::PeriodicTimeline(QObject* parent)
    : QObject(parent), m_clock(QmlModule::clock()), m_wake(QmlModule::scheduler()) {}

void PeriodicTimeline::setStart(double start) {
    if (start == m_start || (std::isnan(start) && std::isnan(m_start))) return;
    m_start = start;
    emit startChanged();
    refresh();
}

void PeriodicTimeline::setInterval(double interval) {
    if (interval == m_interval || (std::isnan(interval) && std::isnan(m_interval))) return;
    m_interval = interval;
    emit intervalChanged();
    refresh();
}

void PeriodicTimeline::setLive(bool live) {
    if (live == m_live) return;
    m_live = live;
    emit liveChanged();
    refresh();
}

void PeriodicTimeline::componentComplete() {
    m_complete = true;
    refresh();
}

void PeriodicTimeline::refresh() {
    if (!m_complete) return;
    const double clockNow = m_clock.now();
    const double update = PeriodicSchedule::current(m_start, m_interval, clockNow);
    if (!(update == m_now || (std::isnan(update) && std::isnan(m_now)))) {
        m_now = update;
        emit nowChanged();
    }
    m_wake.cancel();
    if (!m_live) return;
    const double next = PeriodicSchedule::next(m_start, m_interval, clockNow);
    if (std::isnan(next)) return;
    m_wake.schedule(next - clockNow, [this] { refresh(); });
}

}  // namespace nimbril
