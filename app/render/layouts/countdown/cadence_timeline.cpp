#include "app/render/layouts/countdown/cadence_timeline.h"

#include <cmath>

#include "app/platform/clock.h"
#include "app/render/layouts/countdown/countdown_cadence.h"
#include "app/render/layouts/countdown/timer_clock.h"
#include "app/render/qml_module.h"

namespace nimbril {

CadenceTimeline::CadenceTimeline(QObject* parent)
    : QObject(parent), m_clock(QmlModule::clock()), m_wake(QmlModule::scheduler()) {}

void CadenceTimeline::setTarget(double target) {
    if (target == m_target || (std::isnan(target) && std::isnan(m_target))) return;
    m_target = target;
    emit targetChanged();
    refresh();
}

void CadenceTimeline::setCadence(Cadence cadence) {
    if (cadence == m_cadence) return;
    m_cadence = cadence;
    emit cadenceChanged();
    refresh();
}

void CadenceTimeline::setLive(bool live) {
    if (live == m_live) return;
    m_live = live;
    emit liveChanged();
    refresh();
}

void CadenceTimeline::componentComplete() {
    m_complete = true;
    refresh();
}

std::optional<double> CadenceTimeline::nextWake(double at) const {
    // Both schedules depend only on the moment they are asked from, so each wake starts them
    // afresh from the clock, which also absorbs a clock that jumped while asleep.
    if (m_cadence == Cadence::Timer) return TimerCadence{m_target}.next(at, TimelineMode::normal);
    return CountdownCadence{m_target}.next(at, TimelineMode::normal);
}

void CadenceTimeline::refresh() {
    if (!m_complete) return;
    const double clockNow = m_clock.now();
    if (clockNow != m_now) {
        m_now = clockNow;
        emit nowChanged();
    }
    m_wake.cancel();
    if (!m_live) return;
    if (const auto next = nextWake(clockNow)) m_wake.schedule(*next - clockNow, [this] { refresh(); });
}

}  // namespace nimbril
