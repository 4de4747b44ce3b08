#pragma once

#include "app/platform/clock.h"
#include "app/platform/scheduler.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <unordered_map>

namespace nimbril {

// Scheduler on the Qt event loop of the thread that owns it. Long waits are split into
// timers of at most an hour and replanned against the wall clock, so no timer is ever huge
// and a wait still ends on time after the clock moved.
class QtScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(const Clock& clock, QObject* parent = nullptr);
    ~QtScheduler() override;

    TaskId schedule(double delaySeconds, std::function<void()> task) override;
    void cancel(TaskId id) override;

private:
    struct Pending {
        double due;
        std::function<void()> task;
        std::unique_ptr<QTimer> timer;
    };
    void arm(TaskId id);
    void fire(TaskId id);

    const Clock& m_clock;
    TaskId m_next = 1;
    std::unordered_map<TaskId, Pending> m_pending;
};

}  // namespace nimbril
