#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/card_values_qml.h"
#include "app/render/components/vesk_value.h"
#include "app/render/layouts/expanded/expanded_qml.h"
#include "app/render/layouts/list/list_item_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class ListCardLookValue;
class ListExpandedLookValue;
class ListItemRowLookValue;
class ListTrailingLookValue;

// The list layout's decisions for QML: the views ask for one look per card or item and lay
// it out. Items travel as `listItem` values, actions as `veskAction` values, colours as
// colours; an absent text is undefined.
class ListViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ListViews)
    QML_SINGLETON

public:
    // How an item row marks its item: not at all, with blank room, a state mark, its icon or
    // its state's symbol.
    enum Glyph { NoGlyph, BlankGlyph, MarkGlyph, IconGlyph, SymbolGlyph };
    Q_ENUM(Glyph)
    // What an item row shows at its trailing end: nothing, the button being pressed, the item's
    // buttons, or the selected row's return glyph.
    enum Trailing { NoTrailing, WorkingTrailing, ActionsTrailing, ReturnTrailing };
    Q_ENUM(Trailing)

    static ListViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero. `density` is the environment's listDensity, `selection` its
    // entrySelection.
    Q_INVOKABLE ListExpandedLookValue expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                               const QVariant& selection, bool namesItself) const;
    // The items in display order, as `listItem` values; apart from expanded(), so a change of
    // hover or selection keeps the rows.
    Q_INVOKABLE QVariantList shownItems(const VeskValue& vesk) const;
    // The card form's body.
    Q_INVOKABLE ListCardLookValue card(const VeskValue& vesk) const;
    // The glance (3 dots) or the row trailing (4 dots).
    Q_INVOKABLE ListTrailingLookValue trailing(const VeskValue& vesk, int dots) const;
    // One item row.
    Q_INVOKABLE ListItemRowLookValue itemRow(const VeskValue& vesk, const ListItemValue& item, bool roomy, bool marked,
                                             bool onCard, bool hovered, bool selected) const;
    Q_INVOKABLE int glanceDots() const;
    Q_INVOKABLE int rowTrailingDots() const;
};

// A shown item's link, for assistive technology.
class ListLinkValue {
    Q_GADGET
    QML_VALUE_TYPE(listLink)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)

public:
    QString title;
    QString url;

    friend bool operator==(const ListLinkValue&, const ListLinkValue&) = default;
};

// A list's row and hero: the expanded row's look, the shown items' links as listLink values,
// the card's buttons as veskAction values, how many items show and how they are spaced, whether
// they are roomy and marked, the selected row (-1 for none), the count of items left out with
// its more text, the card's link (empty for none), the text of an empty list and whether the
// hero's header shows the state mark.
class ListExpandedLookValue : public ExpandedRowLookValue {
    Q_GADGET
    QML_VALUE_TYPE(listExpandedLook)
    Q_PROPERTY(QVariantList links MEMBER links CONSTANT)
    Q_PROPERTY(QVariantList buttons MEMBER buttons CONSTANT)
    Q_PROPERTY(int itemCount MEMBER itemCount CONSTANT)
    Q_PROPERTY(bool roomy MEMBER roomy CONSTANT)
    Q_PROPERTY(bool marked MEMBER marked CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(int selectedRow MEMBER selectedRow CONSTANT)
    Q_PROPERTY(double hiddenCount MEMBER hiddenCount CONSTANT)
    Q_PROPERTY(QString moreText MEMBER moreText CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
    Q_PROPERTY(bool headerShowsMark MEMBER headerShowsMark CONSTANT)

public:
    QVariantList links;
    QVariantList buttons;
    int itemCount = 0;
    bool roomy = false;
    bool marked = false;
    double rowSpacing = 0;
    int selectedRow = -1;
    double hiddenCount = 0;
    QString moreText;
    QString url;
    QString emptyText;
    bool headerShowsMark = false;

    friend bool operator==(const ListExpandedLookValue&, const ListExpandedLookValue&) = default;
};

// The card form's body: whether it is dimmed, the first three shown items as listItem values,
// the count of the others, whether they are roomy and how they are spaced, and the text of an
// empty list.
class ListCardLookValue {
    Q_GADGET
    QML_VALUE_TYPE(listCardLook)
    Q_PROPERTY(bool dimmed MEMBER dimmed CONSTANT)
    Q_PROPERTY(QVariantList items MEMBER items CONSTANT)
    Q_PROPERTY(double more MEMBER more CONSTANT)
    Q_PROPERTY(bool roomy MEMBER roomy CONSTANT)
    Q_PROPERTY(double rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)

public:
    bool dimmed = false;
    QVariantList items;
    double more = 0;
    bool roomy = false;
    double rowSpacing = 0;
    QString emptyText;

    friend bool operator==(const ListCardLookValue&, const ListCardLookValue&) = default;
};

// One state dot beside a list's glance value.
class ListDotValue {
    Q_GADGET
    QML_VALUE_TYPE(listDot)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString symbol;
    QColor color;

    friend bool operator==(const ListDotValue&, const ListDotValue&) = default;
};

// The glance or the row trailing: the glance value (a typed value) in its colour, the state
// dots as listDot values, and a dimmed card's state mark (a VeskState value).
class ListTrailingLookValue {
    Q_GADGET
    QML_VALUE_TYPE(listTrailingLook)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(QVariantList dots MEMBER dots CONSTANT)
    Q_PROPERTY(bool showsMark MEMBER showsMark CONSTANT)
    Q_PROPERTY(int state MEMBER state CONSTANT)

public:
    TypedValueQml value;
    QColor valueColor;
    QVariantList dots;
    bool showsMark = false;
    int state = 0;

    friend bool operator==(const ListTrailingLookValue&, const ListTrailingLookValue&) = default;
};

// How an item row marks its item: the glyph's kind, its symbol and colour, and its state (a
// VeskState value) for a state mark.
class ListItemGlyphValue {
    Q_GADGET
    QML_VALUE_TYPE(listItemGlyph)
    // A ListViewsQml::Glyph value.
    Q_PROPERTY(int kind READ kindValue CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(int state MEMBER state CONSTANT)

public:
    int kindValue() const { return kind; }

    ListViewsQml::Glyph kind = ListViewsQml::NoGlyph;
    QString symbol;
    QColor color;
    int state = 0;

    friend bool operator==(const ListItemGlyphValue&, const ListItemGlyphValue&) = default;
};

// An item row's frame (ListItemFrame).
class ListItemFrameValue {
    Q_GADGET
    QML_VALUE_TYPE(listItemFrame)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding CONSTANT)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight CONSTANT)
    Q_PROPERTY(double glyphWidth MEMBER glyphWidth CONSTANT)
    Q_PROPERTY(double spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(bool centred MEMBER centred CONSTANT)

public:
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double minimumHeight = 0;
    double glyphWidth = 0;
    double spacing = 0;
    bool centred = false;

    friend bool operator==(const ListItemFrameValue&, const ListItemFrameValue&) = default;
};

// One item row: its glyph and frame, the title's colour, the subtitle (undefined for none), the
// value (a typed value) with its colour and whether it shows, what the trailing end shows with
// its actions as veskAction values, and whether the row is highlighted.
class ListItemRowLookValue {
    Q_GADGET
    QML_VALUE_TYPE(listItemRowLook)
    Q_PROPERTY(nimbril::ListItemGlyphValue glyph MEMBER glyph CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER titleColor CONSTANT)
    Q_PROPERTY(QVariant subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(nimbril::TypedValueQml value MEMBER value CONSTANT)
    Q_PROPERTY(QColor valueColor MEMBER valueColor CONSTANT)
    Q_PROPERTY(bool showsValue MEMBER showsValue CONSTANT)
    // A ListViewsQml::Trailing value.
    Q_PROPERTY(int trailing READ trailingValue CONSTANT)
    Q_PROPERTY(QVariantList trailingActions MEMBER trailingActions CONSTANT)
    Q_PROPERTY(nimbril::ListItemFrameValue frame MEMBER frame CONSTANT)
    Q_PROPERTY(bool highlighted MEMBER highlighted CONSTANT)

public:
    int trailingValue() const { return trailing; }

    ListItemGlyphValue glyph;
    QColor titleColor;
    QVariant subtitle;
    TypedValueQml value;
    QColor valueColor;
    bool showsValue = false;
    ListViewsQml::Trailing trailing = ListViewsQml::NoTrailing;
    QVariantList trailingActions;
    ListItemFrameValue frame;
    bool highlighted = false;

    friend bool operator==(const ListItemRowLookValue&, const ListItemRowLookValue&) = default;
};

}  // namespace nimbril
