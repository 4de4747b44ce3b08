#include "app/render/layouts/meter/meter_views_qml.h"

#include <QQmlEngine>

#include "app/design/formatting.h"
#include "app/model/layout_content.h"
#include "app/render/components/action_value.h"
#include "app/render/components/card_values_qml.h"
#include "app/render/layouts/meter/meter_style.h"
#include "app/render/layouts/meter/meter_texts.h"
#include "app/platform/clock.h"
#include "app/render/qml_module.h"

namespace nimbril {

namespace {

const MeterContent* meterContent(const VeskValue& vesk) {
    return vesk.get() ? vesk.get()->payload.content.as<MeterContent>() : nullptr;
}

MeterText::TextClock textClock() { return {QmlModule::clock().now(), std::nullopt, {}}; }

QVariant meterOptionalText(const std::optional<std::string>& text) {
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

}  // namespace

MeterViewsQml* MeterViewsQml::create(QQmlEngine*, QJSEngine*) {
    static MeterViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantList MeterViewsQml::lines(const VeskValue& vesk) const {
    const MeterContent* content = meterContent(vesk);
    if (!content) return {};
    const MeterText::TextClock clock = textClock();
    QVariantList lines;
    for (const Meter& meter : content->meters) {
        lines.append(QVariant::fromValue(
            MeterLineValue{.label = QString::fromStdString(meter.label),
                           .caption = meterOptionalText(MeterText::caption(meter, true, clock)),
                           .value = TypedValueQml(TypedValue::percent(meter.fraction, 0)),
                           .fraction = MeterStyle::drawnFraction(meter.fraction),
                           .tone = int(MeterStyle::tone(meter, *vesk.get(), false))}));
    }
    return lines;
}

MeterGlanceValue MeterViewsQml::glance(const VeskValue& vesk) const {
    MeterGlanceValue glance;
    const MeterContent* content = meterContent(vesk);
    glance.dimmed = vesk.get() && isDimmed(vesk.get()->state());
    if (!content || content->meters.empty()) {
        glance.value = TypedValueQml(TypedValue::percent(Meter{}.fraction, 0));
        glance.tone = int(Tone::Neutral);
        return glance;
    }
    const Meter& first = content->meters.front();
    const auto shortLabel = content->meters.size() >= 2 ? MeterText::shortLabel(first.label) : std::nullopt;
    glance.hasMeter = true;
    glance.value = TypedValueQml(TypedValue::percent(first.fraction, 0));
    glance.fraction = MeterStyle::drawnFraction(first.fraction);
    glance.tone = int(MeterStyle::tone(first, *vesk.get(), true));
    glance.shortLabel = QString::fromStdString(shortLabel.value_or(""));
    return glance;
}

QVariantList MeterViewsQml::actions(const VeskValue& vesk) const {
    QVariantList actions;
    if (!vesk.get()) return actions;
    for (const VeskAction& action : vesk.get()->payload.actions)
        actions.append(QVariant::fromValue(ActionValue(action)));
    return actions;
}

QVariant MeterViewsQml::summary(const VeskValue& vesk) const {
    const MeterContent* content = meterContent(vesk);
    return content ? meterOptionalText(MeterText::summary(*content, textClock())) : QVariant();
}

QString MeterViewsQml::spoken(const VeskValue& vesk) const {
    const MeterContent* content = meterContent(vesk);
    if (!content) return {};
    return QString::fromStdString(MeterText::accessibilityLabel(*vesk.get(), *content, textClock()));
}

bool MeterViewsQml::isLoud(const VeskValue& vesk) const {
    if (!vesk.get()) return false;
    const VeskState state = vesk.get()->state();
    const auto& subtitle = vesk.get()->payload.subtitle;
    return (state == VeskState::Attention || state == VeskState::Failure) && subtitle && !subtitle->empty();
}

QVariant MeterViewsQml::heroSubtitle(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    const auto& subtitle = vesk.get()->payload.subtitle;
    if (!subtitle || subtitle->empty()) return {};
    return QString::fromStdString(Formatting::withoutCodeMarks(*subtitle));
}

}  // namespace nimbril
