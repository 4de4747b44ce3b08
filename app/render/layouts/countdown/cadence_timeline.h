#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <limits>
#include <optional>

#include "app/platform/scheduler.h"

namespace nimbril {

class Clock;

// The time a countdown's or a timer's live parts show: `now` is read from the module's clock
// and, while `live`, moves only when the cadence of `target` says the text may change, woken
// through the module's scheduler. Not live (a static render) it is read once per change of its
// inputs and starts nothing. A finished timer stops waking.
class CadenceTimeline : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(Cadence cadence READ cadence WRITE setCadence NOTIFY cadenceChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(double now READ now NOTIFY nowChanged)

public:
    enum class Cadence { Countdown, Timer };
    Q_ENUM(Cadence)

    explicit CadenceTimeline(QObject* parent = nullptr);

    double target() const { return m_target; }
    void setTarget(double target);
    Cadence cadence() const { return m_cadence; }
    void setCadence(Cadence cadence);
    bool live() const { return m_live; }
    void setLive(bool live);
    double now() const { return m_now; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void targetChanged();
    void cadenceChanged();
    void liveChanged();
    void nowChanged();

private:
    void refresh();
    std::optional<double> nextWake(double at) const;

    const Clock& m_clock;
    ScheduledTask m_wake;
    double m_target = 0;
    Cadence m_cadence = Cadence::Countdown;
    bool m_live = true;
    bool m_complete = false;
    double m_now = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace nimbril
