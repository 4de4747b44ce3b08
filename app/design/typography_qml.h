#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "app/design/fonts.h"
#include "app/design/typography.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// Typography in QML: every font a view may use, sized in logical pixels ("font: Typography.title").
class TypographyQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Typography)
    QML_SINGLETON
    Q_PROPERTY(QFont compactValue READ compactValue CONSTANT)
    Q_PROPERTY(QFont compactLabel READ compactLabel CONSTANT)
    Q_PROPERTY(QFont compactIcon READ compactIcon CONSTANT)
    Q_PROPERTY(QFont heroValue READ heroValue CONSTANT)
    Q_PROPERTY(QFont heroQuestion READ heroQuestion CONSTANT)
    Q_PROPERTY(QFont rowValue READ rowValue CONSTANT)
    Q_PROPERTY(QFont tileValue READ tileValue CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont label READ label CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont micro READ micro CONSTANT)
    Q_PROPERTY(QFont mono READ mono CONSTANT)
    Q_PROPERTY(QFont button READ button CONSTANT)
    Q_PROPERTY(QFont peekSource READ peekSource CONSTANT)
    Q_PROPERTY(QFont peekStatus READ peekStatus CONSTANT)
    Q_PROPERTY(QFont peekHeadline READ peekHeadline CONSTANT)
    Q_PROPERTY(QFont peekDetail READ peekDetail CONSTANT)
    Q_PROPERTY(QFont peekAmount READ peekAmount CONSTANT)
    Q_PROPERTY(QFont peekNumber READ peekNumber CONSTANT)
    Q_PROPERTY(QFont peekCode READ peekCode CONSTANT)
    Q_PROPERTY(QFont peekButton READ peekButton CONSTANT)
    Q_PROPERTY(QFont peekMark READ peekMark CONSTANT)
    Q_PROPERTY(QFont peekAside READ peekAside CONSTANT)
    Q_PROPERTY(QFont peekStripName READ peekStripName CONSTANT)
    Q_PROPERTY(QFont peekStripValue READ peekStripValue CONSTANT)
    Q_PROPERTY(QFont swatchLabel READ swatchLabel CONSTANT)
    Q_PROPERTY(QFont secret READ secret CONSTANT)
    Q_PROPERTY(QFont specimenLarge READ specimenLarge CONSTANT)

public:
    static TypographyQml* create(QQmlEngine*, QJSEngine*);

    QFont compactValue() const { return Fonts::font(Typography::compactValue); }
    QFont compactLabel() const { return Fonts::font(Typography::compactLabel); }
    QFont compactIcon() const { return Fonts::font(Typography::compactIcon); }
    QFont heroValue() const { return Fonts::font(Typography::heroValue); }
    QFont heroQuestion() const { return Fonts::font(Typography::heroQuestion); }
    QFont rowValue() const { return Fonts::font(Typography::rowValue); }
    QFont tileValue() const { return Fonts::font(Typography::tileValue); }
    QFont title() const { return Fonts::font(Typography::title); }
    QFont body() const { return Fonts::font(Typography::body); }
    QFont label() const { return Fonts::font(Typography::label); }
    QFont caption() const { return Fonts::font(Typography::caption); }
    QFont micro() const { return Fonts::font(Typography::micro); }
    QFont mono() const { return Fonts::font(Typography::mono); }
    QFont button() const { return Fonts::font(Typography::button); }
    QFont peekSource() const { return Fonts::font(Typography::peekSource); }
    QFont peekStatus() const { return Fonts::font(Typography::peekStatus); }
    QFont peekHeadline() const { return Fonts::font(Typography::peekHeadline); }
    QFont peekDetail() const { return Fonts::font(Typography::peekDetail); }
    QFont peekAmount() const { return Fonts::font(Typography::peekAmount); }
    QFont peekNumber() const { return Fonts::font(Typography::peekNumber); }
    QFont peekCode() const { return Fonts::font(Typography::peekCode); }
    QFont peekButton() const { return Fonts::font(Typography::peekButton); }
    QFont peekMark() const { return Fonts::font(Typography::peekMark); }
    QFont peekAside() const { return Fonts::font(Typography::peekAside); }
    QFont peekStripName() const { return Fonts::font(Typography::peekStripName); }
    QFont peekStripValue() const { return Fonts::font(Typography::peekStripValue); }
    QFont swatchLabel() const { return Fonts::font(Typography::swatchLabel); }
    QFont secret() const { return Fonts::font(Typography::secret); }
    QFont specimenLarge() const { return Fonts::font(Typography::specimenLarge); }
};

}  // namespace nimbril
