#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A media card as its views draw it. `rowLine` and `heroLine` are undefined when the card has
// none; `artwork` is empty for none; `placeholder` is the symbol that stands in for it.
class MediaLookValue {
    Q_GADGET
    QML_VALUE_TYPE(mediaLook)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariant rowLine MEMBER rowLine CONSTANT)
    Q_PROPERTY(QVariant heroLine MEMBER heroLine CONSTANT)
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)
    Q_PROPERTY(QString placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QString artwork MEMBER artwork CONSTANT)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying CONSTANT)
    Q_PROPERTY(bool showsScrubber MEMBER showsScrubber CONSTANT)
    Q_PROPERTY(QString glanceSymbol MEMBER glanceSymbol CONSTANT)
    Q_PROPERTY(QString glanceSpoken MEMBER glanceSpoken CONSTANT)

public:
    QString title;
    QVariant rowLine;
    QVariant heroLine;
    QString spoken;
    QString placeholder;
    QString artwork;
    bool isPlaying = false;
    bool showsScrubber = false;
    QString glanceSymbol;
    QString glanceSpoken;

    friend bool operator==(const MediaLookValue&, const MediaLookValue&) = default;
};

// The scrubber's line at a moment: the position, the share played (undefined: open-ended) and
// the time left.
class MediaScrubberValue {
    Q_GADGET
    QML_VALUE_TYPE(mediaScrubber)
    Q_PROPERTY(QString elapsed MEMBER elapsed CONSTANT)
    Q_PROPERTY(QVariant fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QString remaining MEMBER remaining CONSTANT)

public:
    QString elapsed;
    QVariant fraction;
    QString remaining;

    friend bool operator==(const MediaScrubberValue&, const MediaScrubberValue&) = default;
};

// A transport button: the action it sends (and its id), its symbol at `symbolSize` in a square
// `frame`, and whether it is a primary one, larger and brighter.
class MediaButtonValue {
    Q_GADGET
    QML_VALUE_TYPE(mediaButton)
    Q_PROPERTY(nimbril::ActionValue action MEMBER action CONSTANT)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(double symbolSize MEMBER symbolSize CONSTANT)
    Q_PROPERTY(double frame MEMBER frame CONSTANT)
    Q_PROPERTY(bool isPrimary MEMBER isPrimary CONSTANT)

public:
    ActionValue action;
    QString id;
    QString symbol;
    double symbolSize = 0;
    double frame = 0;
    bool isPrimary = false;

    friend bool operator==(const MediaButtonValue&, const MediaButtonValue&) = default;
};

// The media layout's rules for its views.
class MediaViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MediaViews)
    QML_SINGLETON

public:
    static MediaViewsQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card that is not a media card.
    Q_INVOKABLE MediaLookValue look(const VeskValue& vesk) const;
    // The scrubber at `now` (seconds since 1970).
    Q_INVOKABLE MediaScrubberValue scrubber(const VeskValue& vesk, double now) const;
    // The moment the scrubber's seconds count from: when the player reported its position, so
    // each tick lands on a whole second of the track; 0 when it reported none.
    Q_INVOKABLE double scrubberStart(const VeskValue& vesk) const;
    // The transport's `mediaButton` values at symbol size `size`, one for each of the card's
    // actions.
    Q_INVOKABLE QVariantList transport(const VeskValue& vesk, double size) const;
    // The gap between the buttons; `spacing` undefined for the default.
    Q_INVOKABLE double transportGap(double size, const QVariant& spacing) const;
};

}  // namespace nimbril
