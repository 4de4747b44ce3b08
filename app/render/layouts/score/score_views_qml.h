#pragma once

#include <QObject>
#include <QString>
#include <QColor>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"
#include "app/render/layouts/expanded/expanded_qml.h"
#include "app/render/layouts/score/score_look.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// One side of a score as the views draw it: its name and score, its codes in the glance and the
// row, its opacity, and whether its dot says it is the one playing.
class ScoreSideValue {
    Q_GADGET
    QML_VALUE_TYPE(scoreSide)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString score MEMBER score CONSTANT)
    Q_PROPERTY(QString glanceCode MEMBER glanceCode CONSTANT)
    Q_PROPERTY(QString rowCode MEMBER rowCode CONSTANT)
    Q_PROPERTY(double opacity MEMBER opacity CONSTANT)
    Q_PROPERTY(bool showsActiveDot MEMBER showsActiveDot CONSTANT)

public:
    QString name;
    QString score;
    QString glanceCode;
    QString rowCode;
    double opacity = 1;
    bool showsActiveDot = false;

    friend bool operator==(const ScoreSideValue&, const ScoreSideValue&) = default;
};

// A score card's glance and row trailing: its state (a VeskState value) and dimming, the first
// two sides as scoreSide values with the count of all, the time (undefined for none), the colour
// of the scores and the card's title.
class ScoreGlanceValue {
    Q_GADGET
    QML_VALUE_TYPE(scoreGlance)
    Q_PROPERTY(int state MEMBER state CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(QVariantList sides MEMBER sides CONSTANT)
    Q_PROPERTY(int sideCount MEMBER sideCount CONSTANT)
    Q_PROPERTY(QVariant time MEMBER time CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    int state = 0;
    bool dimmed = false;
    QVariantList sides;
    int sideCount = 0;
    QVariant time;
    QColor scoreColor;
    QString title;

    friend bool operator==(const ScoreGlanceValue&, const ScoreGlanceValue&) = default;
};

// A score card's row and hero: the expanded row's look, the sides, time and score colour of the
// glance, the line of meta facts and the event (each undefined for none; the event also while
// dimmed).
class ScoreExpandedLookValue : public ExpandedRowLookValue {
    Q_GADGET
    QML_VALUE_TYPE(scoreExpandedLook)
    Q_PROPERTY(QVariantList sides MEMBER sides CONSTANT)
    Q_PROPERTY(int sideCount MEMBER sideCount CONSTANT)
    Q_PROPERTY(QVariant time MEMBER time CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(QVariant metaLine MEMBER metaLine CONSTANT)
    Q_PROPERTY(QVariant event MEMBER event CONSTANT)

public:
    QVariantList sides;
    int sideCount = 0;
    QVariant time;
    QColor scoreColor;
    QVariant metaLine;
    QVariant event;

    friend bool operator==(const ScoreExpandedLookValue&, const ScoreExpandedLookValue&) = default;
};

// The score layout's decisions for QML: one look per card and form, laid out by the views.
class ScoreViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScoreViews)
    QML_SINGLETON

public:
    // ScoreTransition: how a changed score comes in.
    enum Transition { Numeric = int(ScoreTransition::Numeric), Opacity = int(ScoreTransition::Opacity) };
    Q_ENUM(Transition)

    static ScoreViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero.
    Q_INVOKABLE ScoreExpandedLookValue expanded(const VeskValue& vesk, bool isRow, bool hovering,
                                                const QString& density) const;
    // The glance and the row trailing.
    Q_INVOKABLE ScoreGlanceValue glance(const VeskValue& vesk) const;
    // Numeric (digits roll) or Opacity (cross-fade).
    Q_INVOKABLE Transition transition(const QString& score, bool reduceMotion) const;
};

}  // namespace nimbril
