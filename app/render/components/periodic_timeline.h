#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <limits>

#include "app/platform/scheduler.h"

namespace nimbril {

class Clock;

// A timeline that live time texts redraw by: `now` is the moment of the update in force, one
// at `start` and every `interval` seconds after it (seconds since 1970), read from the
// module's clock. While `live` it wakes at each next update through the module's scheduler,
// so a text changes on the period's boundary and not between; otherwise it reads the clock
// when its inputs change and starts nothing (a static render sets live to false).
class PeriodicTimeline : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(double interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(double now READ now NOTIFY nowChanged)

public:
    explicit PeriodicTimeline(QObject* parent = nullptr);

    double start() const { return m_start; }
    void setStart(double start);
    double interval() const { return m_interval; }
    void setInterval(double interval);
    bool live() const { return m_live; }
    void setLive(bool live);
    double now() const { return m_now; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void startChanged();
    void intervalChanged();
    void liveChanged();
    void nowChanged();

private:
    void refresh();

    const Clock& m_clock;
    ScheduledTask m_wake;
    double m_start = 0;
    double m_interval = 60;
    bool m_live = true;
    bool m_complete = false;
    double m_now = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace nimbril
