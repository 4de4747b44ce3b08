#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_value.h"
#include "app/render/layouts/list/list_item_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// The list layout's decisions for QML: the views ask for one look per card or item and lay
// it out. Items travel as `listItem` values, actions as `veskAction` values, colours as
// colours; an absent text is undefined.
class ListViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ListViews)
    QML_SINGLETON

public:
    static ListViewsQml* create(QQmlEngine*, QJSEngine*);

    // The row and hero: {state, dimmed, detail, detailLineLimit, updatedAt, showsActionsInTrailing,
    // buttons, actions, attentionActions, itemCount, roomy, marked, rowSpacing, selectedRow (-1 for
    // none), hiddenCount, moreText, url, emptyText, headerShowsMark, spoken, links [{title, url}]
    // (the shown items' links, for assistive technology)}. `density` is the
    // environment's listDensity, `selection` its entrySelection.
    Q_INVOKABLE QVariantMap expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                     const QVariant& selection, bool namesItself) const;
    // The items in display order, as `listItem` values; apart from expanded(), so a change of
    // hover or selection keeps the rows.
    Q_INVOKABLE QVariantList shownItems(const VeskValue& vesk) const;
    // The card form's body: {dimmed, items (the first three shown), more, roomy, rowSpacing, emptyText}.
    Q_INVOKABLE QVariantMap card(const VeskValue& vesk) const;
    // The glance (3 dots) or the row trailing (4 dots): {value, valueColor, dots [{symbol,
    // color}], showsMark, state}.
    Q_INVOKABLE QVariantMap trailing(const VeskValue& vesk, int dots) const;
    // One item row: {glyph {kind, symbol, color, state}, titleColor, subtitle, value, valueColor,
    // showsValue, trailing ("nothing", "working", "actions", "return"), trailingActions,
    // frame {horizontalPadding, verticalPadding, minimumHeight, glyphWidth, spacing, centred},
    // highlighted}.
    Q_INVOKABLE QVariantMap itemRow(const VeskValue& vesk, const ListItemValue& item, bool roomy, bool marked,
                                    bool onCard, bool hovered, bool selected) const;
    Q_INVOKABLE int glanceDots() const;
    Q_INVOKABLE int rowTrailingDots() const;
};

}  // namespace nimbril
