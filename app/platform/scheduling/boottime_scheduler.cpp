#include "app/platform/scheduling/boottime_scheduler.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace nimbril {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// Armed no further ahead than this; a longer wait is re-armed when the step ends.
constexpr std::int64_t kLongestStep = 3600 * kNanosecondsPerSecond;

timespec timespecOf(std::int64_t nanoseconds) {
    return timespec{static_cast<time_t>(nanoseconds / kNanosecondsPerSecond),
                    static_cast<long>(nanoseconds % kNanosecondsPerSecond)};
}

}  // namespace

Result<std::unique_ptr<BoottimeScheduler>, std::string> BoottimeScheduler::create() {
    const int timer = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer < 0) return "no boot-time timer: " + std::generic_category().message(errno);
    return std::unique_ptr<BoottimeScheduler>(new BoottimeScheduler(timer));
}

BoottimeScheduler::BoottimeScheduler(int timerDescriptor)
    : m_timer(timerDescriptor), m_notifier(std::make_unique<QSocketNotifier>(m_timer, QSocketNotifier::Read)) {
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { runDue(); });
}

BoottimeScheduler::~BoottimeScheduler() {
    m_notifier.reset();
    ::close(m_timer);
}

std::int64_t BoottimeScheduler::boottimeNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

Scheduler::TaskId BoottimeScheduler::schedule(double delaySeconds, std::function<void()> task) {
    // clampDelay keeps the wait under a year, well inside 64-bit nanoseconds; rounding up keeps
    // the task from running a fraction of a nanosecond early.
    const auto wait = static_cast<std::int64_t>(std::ceil(clampDelay(delaySeconds) * kNanosecondsPerSecond));
    const std::int64_t due = boottimeNanoseconds() + wait;
    const TaskId id = m_next++;
    const bool earliest = m_tasks.empty() || due < m_tasks.begin()->first.first;
    m_tasks.emplace(std::make_pair(due, id), std::move(task));
    m_dueTimes.emplace(id, due);
    if (earliest) arm();
    return id;
}

void BoottimeScheduler::cancel(TaskId id) {
    const auto found = m_dueTimes.find(id);
    if (found == m_dueTimes.end()) return;
    m_tasks.erase(std::make_pair(found->second, id));
    m_dueTimes.erase(found);
    // A timer left armed for a cancelled task only wakes runDue() for nothing.
}

void BoottimeScheduler::arm() {
    itimerspec setting{};
    if (!m_tasks.empty()) {
        const std::int64_t target = std::min(m_tasks.begin()->first.first, boottimeNanoseconds() + kLongestStep);
        // A zero value would disarm the timer; a moment in the past fires at once.
        setting.it_value = timespecOf(std::max<std::int64_t>(target, 1));
    }
    ::timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void BoottimeScheduler::runDue() {
    std::uint64_t expirations = 0;
    while (::read(m_timer, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
    const std::int64_t now = boottimeNanoseconds();
    // One at a time, so a task may cancel or add others while the rest wait their turn.
    while (!m_tasks.empty() && m_tasks.begin()->first.first <= now) {
        auto node = m_tasks.extract(m_tasks.begin());
        m_dueTimes.erase(node.key().second);
        node.mapped()();
    }
    arm();
}

}  // namespace nimbril
