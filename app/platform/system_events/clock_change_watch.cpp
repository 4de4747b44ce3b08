#include "app/platform/system_events/clock_change_watch.h"

#include "app/platform/log.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.platform";
// Far enough ahead that the timer only ever ends by being cancelled.
constexpr time_t kFarAheadSeconds = 365L * 24 * 3600;

}  // namespace

ClockChangeWatch::ClockChangeWatch(QObject* parent) : QObject(parent) {
    m_timer = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timer < 0) {
        logInfo(kCategory, "No clock-change timer (" + std::generic_category().message(errno) +
                               "): changes of the clock will not be noticed");
        return;
    }
    m_notifier = new QSocketNotifier(m_timer, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockChangeWatch::readTimer);
    arm();
}

ClockChangeWatch::~ClockChangeWatch() {
    delete m_notifier;
    if (m_timer >= 0) ::close(m_timer);
}

void ClockChangeWatch::arm() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    itimerspec setting{};
    setting.it_value.tv_sec = now.tv_sec + kFarAheadSeconds;
    ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &setting, nullptr);
}

void ClockChangeWatch::readTimer() {
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_timer, &expirations, sizeof expirations);
    if (got < 0 && errno == EAGAIN) return;
    const bool set = got < 0 && errno == ECANCELED;
    // Re-arming also clears the cancellation, so the next setting is noticed again.
    arm();
    if (set) emit clockSet();
}

}  // namespace nimbril
