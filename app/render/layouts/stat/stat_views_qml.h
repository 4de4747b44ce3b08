#pragma once

#include <QObject>
#include <QString>
#include <QColor>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/expanded/expanded_qml.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class StatExpandedLookValue;
class StatTrailingLookValue;

// The stat layout's decisions for QML: one look per card and form, laid out by the views.
// An absent text is undefined; colours are colours; `value` is a typedValue.
class StatViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StatViews)
    QML_SINGLETON

public:
    // What the hero shows above its value: nothing, the card's name with its icon, or the
    // subtitle.
    enum Header { NoHeader, NamingHeader, SubtitleHeader };
    Q_ENUM(Header)
    // What the hero shows under its value: nothing, the update time, the change, or the subtitle.
    enum Footer { NoFooter, UpdatedFooter, ChangeFooter, SubtitleFooter };
    Q_ENUM(Footer)

    static StatViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero.
    Q_INVOKABLE StatExpandedLookValue expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                               bool namesItself) const;
    // The glance beside the closed notch, or (`row` true) the trailing value of the panel row.
    Q_INVOKABLE StatTrailingLookValue trailing(const VeskValue& vesk, bool row) const;
};

// A stat's row and hero: the expanded row's look, and the value (a typed value) with the way it
// moved (a Trend value) and its colour, whether it is blank, the header and footer with the
// subtitle (code marks taken out), whether the value line shows, the change's text and colour,
// and the sparkline's series, whether it shows, and its colour.
class StatExpandedLookValue : public ExpandedRowLookValue {
    Q_GADGET
    QML_VALUE_TYPE(statExpandedLook)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(int trend MEMBER trend CONSTANT)
    Q_PROPERTY(bool upIsGood MEMBER upIsGood CONSTANT)
    Q_PROPERTY(bool blank MEMBER blank CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    // A StatViewsQml::Header value.
    Q_PROPERTY(int header READ headerValue CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(bool showsValueLine MEMBER showsValueLine CONSTANT)
    // A StatViewsQml::Footer value.
    Q_PROPERTY(int footer READ footerValue CONSTANT)
    Q_PROPERTY(QString changeText MEMBER changeText CONSTANT)
    Q_PROPERTY(QColor changeColor MEMBER changeColor CONSTANT)
    Q_PROPERTY(QVariantList series MEMBER series CONSTANT)
    Q_PROPERTY(bool showsSparkline MEMBER showsSparkline CONSTANT)
    Q_PROPERTY(QColor sparklineColor MEMBER sparklineColor CONSTANT)

public:
    int headerValue() const { return header; }
    int footerValue() const { return footer; }

    TypedValueQml value;
    int trend = 0;
    bool upIsGood = true;
    bool blank = false;
    QColor valueColor;
    StatViewsQml::Header header = StatViewsQml::NoHeader;
    QString subtitle;
    bool showsValueLine = false;
    StatViewsQml::Footer footer = StatViewsQml::NoFooter;
    QString changeText;
    QColor changeColor;
    QVariantList series;
    bool showsSparkline = false;
    QColor sparklineColor;

    friend bool operator==(const StatExpandedLookValue&, const StatExpandedLookValue&) = default;
};

// A stat's glance or row trailing: the value (a typed value) in its colour, the arrow of the way
// it moved (a Trend value) when it shows, and a dimmed card's state mark (a VeskState value).
class StatTrailingLookValue {
    Q_GADGET
    QML_VALUE_TYPE(statTrailingLook)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(bool showsArrow MEMBER showsArrow CONSTANT)
    Q_PROPERTY(int trend MEMBER trend CONSTANT)
    Q_PROPERTY(bool upIsGood MEMBER upIsGood CONSTANT)
    Q_PROPERTY(bool showsMark MEMBER showsMark CONSTANT)
    Q_PROPERTY(int state MEMBER state CONSTANT)

public:
    TypedValueQml value;
    QColor valueColor;
    bool showsArrow = false;
    int trend = 0;
    bool upIsGood = true;
    bool showsMark = false;
    int state = 0;

    friend bool operator==(const StatTrailingLookValue&, const StatTrailingLookValue&) = default;
};

}  // namespace nimbril
