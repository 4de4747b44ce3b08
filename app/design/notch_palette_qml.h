#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// NotchPalette in QML: the notch's neutral colours and its accent.
class NotchPaletteQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NotchPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor stage READ stage CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor hairline READ hairline CONSTANT)
    Q_PROPERTY(QColor fill READ fill CONSTANT)
    Q_PROPERTY(QColor fillStrong READ fillStrong CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    static NotchPaletteQml* create(QQmlEngine*, QJSEngine*);

    QColor stage() const;
    QColor primary() const;
    QColor secondary() const;
    QColor tertiary() const;
    QColor hairline() const;
    QColor fill() const;
    QColor fillStrong() const;
    QColor accent() const;
};

}  // namespace nimbril
