#include "app/platform/system_events/system_event_feed.h"

namespace nimbril {

SystemEventFeed::SystemEventFeed(const Clock& clock, Scheduler& scheduler, std::function<bool()> adoptHostZone)
    : m_adoptHostZone(std::move(adoptHostZone)),
      m_day(clock, scheduler, [this] { deliver(SystemEvent::dayChanged); }) {}

void SystemEventFeed::start() { m_day.start(); }

void SystemEventFeed::reportWake() {
    deliver(SystemEvent::woke);
    m_day.recheck();
}

void SystemEventFeed::reportClockSet() {
    deliver(SystemEvent::clockChanged);
    m_day.recheck();
}

void SystemEventFeed::reportZoneMayHaveChanged() {
    if (!m_adoptHostZone || !m_adoptHostZone()) return;
    deliver(SystemEvent::timeZoneChanged);
    m_day.recheck();
}

void SystemEventFeed::reportScreenSaver(bool active) {
    if (active == m_screenSaverActive) return;
    m_screenSaverActive = active;
    deliver(active ? SystemEvent::screensAsleep : SystemEvent::screensAwake);
}

void SystemEventFeed::reportLocked(bool locked) {
    if (locked == m_locked) return;
    m_locked = locked;
    deliver(locked ? SystemEvent::locked : SystemEvent::unlocked);
}

void SystemEventFeed::reportSessionActive(bool active) {
    if (m_sessionActive == active) return;
    m_sessionActive = active;
    deliver(active ? SystemEvent::sessionActive : SystemEvent::sessionInactive);
}

}  // namespace nimbril
