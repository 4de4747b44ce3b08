#include "app/render/layouts/countdown/countdown_qml.h"

#include <optional>

#include <QQmlEngine>

#include "app/design/formatting.h"
#include "app/platform/clock.h"
#include "app/render/components/action_value.h"
#include "app/render/layouts/countdown/clock_hero.h"
#include "app/render/layouts/countdown/countdown_phrase.h"
#include "app/render/layouts/countdown/countdown_rules.h"
#include "app/render/qml_module.h"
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

QVariant numberOrUndefined(const std::optional<double>& value) { return value ? QVariant(*value) : QVariant(); }

QVariant flagOrUndefined(const std::optional<bool>& value) { return value ? QVariant(*value) : QVariant(); }

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CountdownQml* CountdownQml::create(QQmlEngine*, QJSEngine*) {
    static CountdownQml* instance = [] {
        auto* made = new CountdownQml;
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }();
    return instance;
}

CountdownLookValue CountdownQml::look(const VeskValue& value) const {
    CountdownLookValue look;
    const Vesk* vesk = value.get();
    if (!vesk) return look;
    const auto* content = vesk->payload.content.as<CountdownContent>();
    if (!content) return look;
    const VeskState state = vesk->state();
    // The quick choices have their own row: the button bar holds the card's other actions.
    for (const VeskAction& action : vesk->payload.actions)
        if (!action.isQuick()) look.actions.push_back(QVariant::fromValue(ActionValue(action)));
    for (const std::string& fact : CountdownRules::timerFacts(vesk->payload.subtitle))
        look.facts.push_back(qText(fact));
    look.timer = CountdownRules::isTimer(*content);
    look.closed = CountdownRules::isClosed(*vesk, *content);
    look.frozen = flagOrUndefined(CountdownRules::isFrozenTimer(*content, state));
    look.dimmed = isDimmed(state);
    look.target = content->target;
    look.startedAt = numberOrUndefined(content->startedAt);
    look.pausedRemaining = numberOrUndefined(content->pausedRemaining);
    look.endsAtTarget = content->endsAtTarget.value_or(false);
    look.subtitle = qText(Formatting::withoutCodeMarks(vesk->payload.subtitle.value_or("")));
    if (vesk->payload.subtitle) look.detail = qText(*vesk->payload.subtitle);
    look.keepsDetail = keepsDetailWhenCrowded(state);
    look.spoken = qText(CountdownRules::spokenLabel(*vesk, *content, QmlModule::clock().now()));
    return look;
}

QString CountdownQml::phrase(double remaining, bool compact, bool freezesAtTarget, bool ending) const {
    return qText(countdownPhrase(remaining, compact ? Formatting::Density::compact : Formatting::Density::regular,
                                 freezesAtTarget, ending));
}

CountdownDatePartsValue CountdownQml::dateParts(double date) const {
    const CountdownRules::DateParts parts = CountdownRules::dateParts(date);
    CountdownDatePartsValue value;
    value.clock = qText(parts.clock);
    value.meridiem = qText(parts.meridiem.value_or(""));
    return value;
}

QVariant CountdownQml::ringFraction(double target, const QVariant& startedAt, double now) const {
    return numberOrUndefined(CountdownRules::ringFraction(target, optionalNumber(startedAt), now));
}

int CountdownQml::ringTone(int tone, bool dimmed, double target, double now) const {
    const Tone given = tone >= 0 && tone < int(kAllTones.size()) ? kAllTones[std::size_t(tone)] : Tone::Neutral;
    return int(CountdownRules::ringTone(given, dimmed, target, now));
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
