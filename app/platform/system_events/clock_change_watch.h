#pragma once

#include <QObject>

class QSocketNotifier;

namespace nimbril {

// Notices when the wall clock is set: a CLOCK_REALTIME timerfd armed far ahead with
// TFD_TIMER_CANCEL_ON_SET, which the kernel cancels whenever the clock is set; each cancellation
// is one change, and the timer is armed again. Without a timer it logs once and never fires.
class ClockChangeWatch final : public QObject {
    Q_OBJECT
public:
    explicit ClockChangeWatch(QObject* parent = nullptr);
    ~ClockChangeWatch() override;

signals:
    void clockSet();

private:
    void arm();
    void readTimer();

    int m_timer = -1;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace nimbril
