#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A held file as a row or thumbnail shows it; `size` is empty when it is not shown or unknown.
class HeldFileValue {
    Q_GADGET
    QML_VALUE_TYPE(heldFile)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString size MEMBER size CONSTANT)

public:
    QString url;
    QString path;
    QString name;
    QString size;

    friend bool operator==(const HeldFileValue&, const HeldFileValue&) = default;
};

// One picture of the stacked thumbnails: its file, turn and sideways offset.
class FileStackLayerValue {
    Q_GADGET
    QML_VALUE_TYPE(fileStackLayer)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(double degrees MEMBER degrees CONSTANT)
    Q_PROPERTY(double offset MEMBER offset CONSTANT)

public:
    QString url;
    double degrees = 0;
    double offset = 0;

    friend bool operator==(const FileStackLayerValue&, const FileStackLayerValue&) = default;
};

// A files card as its views draw it. `urls` holds every file's address; `cardRows`, `heroRows`
// and `tileFiles` the first files as heldFile values, `stack` the thumbnails as fileStackLayer
// values and `actions` the card's as veskAction values. `more` counts the files beyond the
// card's three; `overflow` is empty below 41 files and `plus` below 6; `detail` is the subtitle
// as sent, undefined for none. The summary reads the files' sizes when the look is made.
class FilesLookValue {
    Q_GADGET
    QML_VALUE_TYPE(filesLook)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QVariantList urls MEMBER urls CONSTANT)
    Q_PROPERTY(QString emptyLine MEMBER emptyLine CONSTANT)
    Q_PROPERTY(QVariant detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(int more MEMBER more CONSTANT)
    Q_PROPERTY(QString overflow MEMBER overflow CONSTANT)
    Q_PROPERTY(bool hasAirDrop MEMBER hasAirDrop CONSTANT)
    Q_PROPERTY(QVariantList actions MEMBER actions CONSTANT)
    Q_PROPERTY(QVariantList cardRows MEMBER cardRows CONSTANT)
    Q_PROPERTY(QVariantList heroRows MEMBER heroRows CONSTANT)
    Q_PROPERTY(QVariantList tileFiles MEMBER tileFiles CONSTANT)
    Q_PROPERTY(QString plus MEMBER plus CONSTANT)
    Q_PROPERTY(QVariantList stack MEMBER stack CONSTANT)
    Q_PROPERTY(double stackWidth MEMBER stackWidth CONSTANT)
    Q_PROPERTY(QString stackTooltip MEMBER stackTooltip CONSTANT)

public:
    int count = 0;
    QString countText;
    QVariantList urls;
    QString emptyLine;
    QVariant detail;
    QString summary;
    int more = 0;
    QString overflow;
    bool hasAirDrop = false;
    QVariantList actions;
    QVariantList cardRows;
    QVariantList heroRows;
    QVariantList tileFiles;
    QString plus;
    QVariantList stack;
    double stackWidth = 0;
    QString stackTooltip;

    friend bool operator==(const FilesLookValue&, const FilesLookValue&) = default;
};

// The files layout's decisions for QML.
class FilesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Files)
    QML_SINGLETON

public:
    static FilesQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card of another layout.
    Q_INVOKABLE FilesLookValue look(const VeskValue& vesk) const;
    // The row presses and the report of a drag-out.
    Q_INVOKABLE QVariant airDropAction(const QString& path) const;
    Q_INVOKABLE QVariant removeAction(const QString& path) const;
    Q_INVOKABLE QVariant deliveredAction() const;
    Q_INVOKABLE QString deliveredText(const QStringList& paths) const;
    // The symbol that stands for a file while it has no preview, and whether it can have one.
    Q_INVOKABLE QString symbolFor(const QString& url) const;
    Q_INVOKABLE bool isPicture(const QString& url) const;
};

}  // namespace nimbril
