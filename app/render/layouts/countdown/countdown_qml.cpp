#include "app/render/layouts/countdown/countdown_qml.h"

#include <optional>

#include <QQmlEngine>

#include "app/render/layouts/countdown/clock_hero.h"
#include "app/render/layouts/countdown/timer_clock.h"
#include "app/render/layouts/countdown/timer_line.h"

namespace nimbril {
namespace {

std::optional<double> optionalNumber(const QVariant& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || value.isNull() || !ok) return std::nullopt;
    return number;
}

CountdownContent lineContent(double target, const QVariant& startedAt, const QVariant& pausedRemaining) {
    CountdownContent content;
    content.target = target;
    content.startedAt = optionalNumber(startedAt);
    content.pausedRemaining = optionalNumber(pausedRemaining);
    return content;
}

}  // namespace

CountdownQml* CountdownQml::create(QQmlEngine*, QJSEngine*) {
    static CountdownQml* instance = [] {
        auto* made = new CountdownQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

QString CountdownQml::clockText(double secondsLeft) const {
    return QString::fromStdString(timerClockText(secondsLeft));
}

double CountdownQml::lineFraction(double target, const QVariant& startedAt, const QVariant& pausedRemaining,
                                  double now) const {
    return TimerLine::fraction(lineContent(target, startedAt, pausedRemaining), now);
}

double CountdownQml::lineOpacity(const QVariant& pausedRemaining, bool dimmed) const {
    return TimerLine::opacity(lineContent(0, {}, pausedRemaining), dimmed);
}

bool CountdownQml::heroFactLeads(int index, int count) const {
    if (index < 0 || count < 0) return false;
    return ClockHero::factColor(std::size_t(index), std::size_t(count)) == ClockHero::FactColor::primary;
}

}  // namespace nimbril
