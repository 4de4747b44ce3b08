#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The symbol a stage glyph shows on its disc, and at what size; empty when none.
class StageSymbolValue {
    Q_GADGET
    QML_VALUE_TYPE(stageSymbol)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(double size MEMBER size CONSTANT)

public:
    QString symbol;
    double size = 0;

    friend bool operator==(const StageSymbolValue&, const StageSymbolValue&) = default;
};

// The widths of a down row's stage name and detail.
class DownRowWidthsValue {
    Q_GADGET
    QML_VALUE_TYPE(downRowWidths)
    Q_PROPERTY(double name MEMBER name CONSTANT)
    Q_PROPERTY(double detail MEMBER detail CONSTANT)

public:
    double name = 0;
    double detail = 0;

    friend bool operator==(const DownRowWidthsValue&, const DownRowWidthsValue&) = default;
};

// The rules of a progress card's pipeline for QML: the strip and the stepper draw by them.
// Stages travel as arrays of `stage` values; `hidden` counts the ones left out.
class PipelineQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Pipeline)
    QML_SINGLETON

public:
    enum Form { Across, Down };
    Q_ENUM(Form)

    static PipelineQml* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE int form(const QVariantList& stages, int hidden) const;
    Q_INVOKABLE bool linkLit(const QVariantList& stages, int index) const;
    Q_INVOKABLE QString description(const QVariantList& stages, int hidden) const;
    Q_INVOKABLE QString hiddenCount(int hidden) const;
    Q_INVOKABLE QString hiddenCountMore(int hidden) const;

    Q_INVOKABLE QColor nameColor(const StageQml& stage) const;
    Q_INVOKABLE QColor detailColor(int state, bool dimmed) const;
    Q_INVOKABLE QColor linkColor(bool lit) const;
    Q_INVOKABLE StageSymbolValue glyphSymbol(int state, double size) const;

    // The widths of a down row's name and detail (a detail width below 0: no detail).
    Q_INVOKABLE DownRowWidthsValue downRow(double rowWidth, double nameWidth, double detailWidth) const;

    // A stage link's help text: its host, or empty.
    Q_INVOKABLE QString linkHelp(const QString& url) const;
    // Opens a stage's link through the module's opener, when it is an http or https link.
    Q_INVOKABLE void open(const QString& url) const;
};

}  // namespace nimbril
