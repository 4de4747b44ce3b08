#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"
#include "app/render/components/tile_texts.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class TileHeaderValue;
class TileLookValue;

// The tile's decisions for QML: its form and look, header candidates, detail texts and its round
// button.
class TilesQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Tiles)
    QML_SINGLETON
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(double buttonReserve READ buttonReserve CONSTANT)

public:
    // TileForm, and Blank for no card: the header alone.
    enum Form {
        Blank = -1,
        Media = int(TileForm::media),
        Setup = int(TileForm::setup),
        ActionOnly = int(TileForm::actionOnly),
        Meter = int(TileForm::meter),
        Note = int(TileForm::note),
        Value = int(TileForm::value)
    };
    Q_ENUM(Form)
    // TileValueLine.
    enum ValueLine {
        NoValue = int(TileValueLine::none),
        TextValue = int(TileValueLine::text),
        StatValue = int(TileValueLine::stat),
        MeterValue = int(TileValueLine::meter),
        PipelineValue = int(TileValueLine::pipeline),
        CountdownValue = int(TileValueLine::countdown),
        ClipsValue = int(TileValueLine::clips),
        FilesValue = int(TileValueLine::files),
        ChecklistValue = int(TileValueLine::checklist),
        SessionValue = int(TileValueLine::session)
    };
    Q_ENUM(ValueLine)

    static TilesQml* create(QQmlEngine*, QJSEngine*);

    double height() const;
    double headerHeight() const;
    double buttonReserve() const;

    Q_INVOKABLE TileLookValue look(const VeskValue& vesk) const;
    // `tileHeader` values in the order they are tried.
    Q_INVOKABLE QVariantList headerCandidates(const VeskValue& vesk) const;
    // The detail line's candidates; empty when there is no detail.
    Q_INVOKABLE QStringList detailCandidates(const VeskValue& vesk) const;
    // The first candidate whose width fits `available`, else the last; -1 without candidates.
    Q_INVOKABLE int firstThatFits(const QList<double>& widths, double available) const;
    // The round button's veskAction, or undefined.
    Q_INVOKABLE QVariant action(const VeskValue& vesk, const QString& preferring) const;
};

// One of a tile header's title candidates, and whether the card's icon leads it.
class TileHeaderValue {
    Q_GADGET
    QML_VALUE_TYPE(tileHeader)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool icon MEMBER icon CONSTANT)

public:
    QString text;
    bool icon = true;

    friend bool operator==(const TileHeaderValue&, const TileHeaderValue&) = default;
};

// A card's tile as VeskTile draws it: its form, and what that form shows. `valueText` is the
// value line of a TextValue; `stat`, its trend and `meterValue` those of a stat's and a meter's
// line; `stages` (stage values) and `hiddenStages` a pipeline's strip; the media fields a media
// card's row.
class TileLookValue {
    Q_GADGET
    QML_VALUE_TYPE(tileLook)
    // A TilesQml::Form and a TilesQml::ValueLine value.
    Q_PROPERTY(int form READ formValue CONSTANT)
    Q_PROPERTY(int valueLine READ valueLineValue CONSTANT)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    // The header shows the card's icon alone: an action-only card without subtitle.
    Q_PROPERTY(bool iconOnlyHeader MEMBER iconOnlyHeader CONSTANT)
    Q_PROPERTY(bool showsButton MEMBER showsButton CONSTANT)
    Q_PROPERTY(bool switchOn MEMBER switchOn CONSTANT)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // Without code marks; empty when none.
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(nimbril::TypedValueQml stat MEMBER stat CONSTANT)
    Q_PROPERTY(bool showsTrend MEMBER showsTrend CONSTANT)
    Q_PROPERTY(int trend MEMBER trend CONSTANT)
    Q_PROPERTY(bool upIsGood MEMBER upIsGood CONSTANT)
    Q_PROPERTY(nimbril::TypedValueQml meterValue MEMBER meterValue CONSTANT)
    Q_PROPERTY(QVariantList stages MEMBER stages CONSTANT)
    Q_PROPERTY(int hiddenStages MEMBER hiddenStages CONSTANT)
    Q_PROPERTY(QString mediaTitle MEMBER mediaTitle CONSTANT)
    Q_PROPERTY(QString mediaArtist MEMBER mediaArtist CONSTANT)
    Q_PROPERTY(QString mediaArtwork MEMBER mediaArtwork CONSTANT)
    // The whole tile as assistive technology reads it.
    Q_PROPERTY(QString spoken MEMBER spoken CONSTANT)

public:
    int formValue() const { return form; }
    int valueLineValue() const { return valueLine; }

    TilesQml::Form form = TilesQml::Blank;
    TilesQml::ValueLine valueLine = TilesQml::NoValue;
    QString valueText;
    QColor valueColor;
    bool iconOnlyHeader = false;
    bool showsButton = false;
    bool switchOn = false;
    bool dimmed = false;
    QString title;
    QString subtitle;
    TypedValueQml stat;
    bool showsTrend = false;
    int trend = 0;
    bool upIsGood = true;
    TypedValueQml meterValue;
    QVariantList stages;
    int hiddenStages = 0;
    QString mediaTitle;
    QString mediaArtist;
    QString mediaArtwork;
    QString spoken;

    friend bool operator==(const TileLookValue&, const TileLookValue&) = default;
};

}  // namespace nimbril
