#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The media layout's rules for its views.
class MediaViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaViews)
    QML_SINGLETON

public:
    static MediaViewsQml* create(QQmlEngine*, QJSEngine*);

    // title, rowLine and heroLine (undefined for none), spoken, placeholder, artwork (empty for
    // none), isPlaying, showsScrubber, glanceSymbol and glanceSpoken.
    Q_INVOKABLE QVariantMap look(const VeskValue& vesk) const;
    // The scrubber at `now` (seconds since 1970): elapsed, fraction (undefined: open-ended)
    // and remaining.
    Q_INVOKABLE QVariantMap scrubber(const VeskValue& vesk, double now) const;
    // The moment the scrubber's seconds count from: when the player reported its position, so
    // each tick lands on a whole second of the track; 0 when it reported none.
    Q_INVOKABLE double scrubberStart(const VeskValue& vesk) const;
    // The transport's buttons at symbol size `size`: action, symbol, symbolSize, frame and
    // isPrimary for each of the card's actions.
    Q_INVOKABLE QVariantList transport(const VeskValue& vesk, double size) const;
    // The gap between the buttons; `spacing` undefined for the default.
    Q_INVOKABLE double transportGap(double size, const QVariant& spacing) const;
};

}  // namespace nimbril
