#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/layout/layout_enums.h"
#include "app/notch/edit/editor_panel_lines.h"
#include "app/render/components/vesk_value.h"

namespace nimbril {

// How the layout editor's panel preview draws a line (EditorPanelLine::Kind), for QML.
namespace EditorLineKind {
Q_NAMESPACE
QML_NAMED_ELEMENT(EditorLineKind)

enum Kind {
    Tiles = int(EditorPanelLine::Kind::tiles),
    Row = int(EditorPanelLine::Kind::row),
    Card = int(EditorPanelLine::Kind::card)
};
Q_ENUM_NS(Kind)

}  // namespace EditorLineKind

// The size a panel item is drawn in (PanelSize), for QML.
namespace PanelSizeQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(PanelSize)

enum Size { Row = int(PanelSize::Row), Tile = int(PanelSize::Tile), Card = int(PanelSize::Card) };
Q_ENUM_NS(Size)

}  // namespace PanelSizeQml

// One piece of a line of the editor's panel preview: the item it draws (by id and layout key),
// its place in the panel, the key of the item it stands for (empty for none), the size it is
// drawn in, and either its live card or what its placeholder says: symbol, title, caption and
// least height. `tint` is the draft's tint's case name, empty for the icon's own.
class EditorPieceValue {
    Q_GADGET
    QML_VALUE_TYPE(editorPiece)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(bool isFirst MEMBER isFirst CONSTANT)
    Q_PROPERTY(QString standsFor MEMBER standsFor CONSTANT)
    // A PanelSizeQml::Size value.
    Q_PROPERTY(int size MEMBER size CONSTANT)
    Q_PROPERTY(bool hasVesk MEMBER hasVesk CONSTANT)
    Q_PROPERTY(nimbril::VeskValue vesk MEMBER vesk CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)

public:
    QString id;
    QString key;
    int index = 0;
    bool isFirst = false;
    QString standsFor;
    int size = PanelSizeQml::Row;
    bool hasVesk = false;
    VeskValue vesk;
    QString tint;
    QString symbol;
    QString title;
    QString caption;
    double minimumHeight = 0;

    friend bool operator==(const EditorPieceValue&, const EditorPieceValue&) = default;
};

// One line of the editor's panel preview: how it is drawn, whether as the panel's hero, and its
// `editorPiece` values.
class EditorPanelLineValue {
    Q_GADGET
    QML_VALUE_TYPE(editorPanelLine)
    // An EditorLineKind::Kind value.
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool hero MEMBER hero CONSTANT)
    Q_PROPERTY(QVariantList pieces MEMBER pieces CONSTANT)

public:
    int kind = EditorLineKind::Row;
    bool hero = false;
    QVariantList pieces;

    friend bool operator==(const EditorPanelLineValue&, const EditorPanelLineValue&) = default;
};

}  // namespace nimbril
