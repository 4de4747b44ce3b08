#include "app/render/components/value_texts_qml.h"

#include <QQmlEngine>

#include "app/design/qt_colors.h"
#include "app/render/components/trend_arrow.h"
#include "app/render/components/value_text.h"

namespace nimbril {

static_assert(int(Trend::Up) == TrendQml::Up && int(Trend::Down) == TrendQml::Down &&
              int(Trend::Flat) == TrendQml::Flat);

namespace {

QString qString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A trend from QML; anything unknown is flat, which says nothing good or bad.
Trend trendOf(int value) {
    return value == TrendQml::Up ? Trend::Up : value == TrendQml::Down ? Trend::Down : Trend::Flat;
}

}  // namespace

ValueTextsQml* ValueTextsQml::create(QQmlEngine*, QJSEngine*) {
    static ValueTextsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString ValueTextsQml::text(const TypedValueQml& value, int density, double now) const {
    const auto chosen = density == Compact ? Formatting::Density::compact : Formatting::Density::regular;
    return qString(valueText(value.get(), chosen, {}, now));
}

int ValueTextsQml::change(const TypedValueQml& from, const TypedValueQml& to, bool reduceMotion) const {
    switch (valueChange(from.get(), to.get(), reduceMotion)) {
        case ValueChange::rollUp:
            return 1;
        case ValueChange::rollDown:
            return -1;
        case ValueChange::crossFade:
            return 0;
    }
    return 0;
}

QStringList ValueTextsQml::clockRuns(const QString& text) const {
    const ClockTextRuns runs = splitClockText(text.toStdString());
    return {qString(runs.time), qString(runs.dayPeriod)};
}

TrendQml* TrendQml::create(QQmlEngine*, QJSEngine*) {
    static TrendQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QString TrendQml::symbol(int trend) const { return qString(trendArrow(trendOf(trend), true).symbol); }

QColor TrendQml::color(int trend, bool upIsGood) const { return toQColor(trendArrow(trendOf(trend), upIsGood).color); }

}  // namespace nimbril
