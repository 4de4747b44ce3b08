#include "app/render/layouts/list/list_views_qml.h"

#include <QQmlEngine>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/render/components/action_value.h"
#include "app/render/components/card_values_qml.h"
#include "app/render/components/symbol_name.h"
#include "app/render/layouts/expanded/expanded_qml.h"
#include "app/render/layouts/list/list_card.h"
#include "app/render/layouts/list/list_dots.h"
#include "app/render/layouts/list/list_expanded.h"
#include "app/render/layouts/list/list_item_glyph.h"
#include "app/render/layouts/list/list_item_row.h"

namespace nimbril {
namespace {

using ExpandedQml::text;

const ListContent& contentOf(const VeskValue& vesk) {
    static const ListContent kNone;
    if (!vesk.get()) return kNone;
    const ListContent* list = vesk.get()->payload.content.as<ListContent>();
    return list ? *list : kNone;
}

QVariantList itemValues(const std::vector<ListItem>& items) {
    QVariantList values;
    for (const ListItem& item : items) values.push_back(QVariant::fromValue(ListItemValue(item)));
    return values;
}

ListViewsQml::Glyph listGlyphOf(ListItemGlyph::Kind kind) {
    switch (kind) {
        case ListItemGlyph::Kind::None:
            return ListViewsQml::NoGlyph;
        case ListItemGlyph::Kind::Blank:
            return ListViewsQml::BlankGlyph;
        case ListItemGlyph::Kind::StateMark:
            return ListViewsQml::MarkGlyph;
        case ListItemGlyph::Kind::Icon:
            return ListViewsQml::IconGlyph;
        case ListItemGlyph::Kind::StateSymbol:
            return ListViewsQml::SymbolGlyph;
    }
    return ListViewsQml::NoGlyph;
}

ListViewsQml::Trailing listTrailingOf(ListItemTrailing trailing) {
    switch (trailing) {
        case ListItemTrailing::Nothing:
            return ListViewsQml::NoTrailing;
        case ListItemTrailing::Working:
            return ListViewsQml::WorkingTrailing;
        case ListItemTrailing::Actions:
            return ListViewsQml::ActionsTrailing;
        case ListItemTrailing::Return:
            return ListViewsQml::ReturnTrailing;
    }
    return ListViewsQml::NoTrailing;
}

}  // namespace

ListViewsQml* ListViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ListViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

ListExpandedLookValue ListViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                             const QVariant& selection, bool namesItself) const {
    ListExpandedLookValue look;
    if (!vesk.get()) return look;
    const Vesk& card = *vesk.get();
    const ListContent& content = contentOf(vesk);
    const VeskState state = card.state();
    const std::vector<ListItem> shown = content.shown();
    std::optional<std::int64_t> selected;
    if (selection.isValid() && !selection.isNull()) selected = selection.toLongLong();
    const auto selectedRow = listSelectedRow(selected, shown.size());
    const std::int64_t hidden = listHiddenCount(content);
    const bool roomy = content.hasUsableItems();

    for (const ListLinkAction& link : listLinkActions(content)) {
        ListLinkValue value;
        value.title = text(link.title);
        value.url = text(link.url);
        look.links.push_back(QVariant::fromValue(value));
    }

    ExpandedQml::fillRow(look, card);
    if (rowKeepsDetail(ExpandedQml::densityOf(density), state))
        look.detail = text(listRowDetail(card.payload, content));
    look.showsActionsInTrailing = listShowsActionsInTrailing(card, isRow, hovering);
    look.spoken = text(listAccessibilityLabel(card, content, ExpandedQml::now()));
    look.buttons = actionValues(card.payload.buttons());
    look.itemCount = int(shown.size());
    look.roomy = roomy;
    look.marked = listIsMarked(content);
    look.rowSpacing = listRowSpacing(roomy);
    look.selectedRow = selectedRow ? int(*selectedRow) : -1;
    look.hiddenCount = double(hidden);
    look.moreText = text(listMoreText(hidden));
    look.url = text(card.payload.url.value_or(""));
    look.emptyText = text(listEmptyText(card.payload));
    look.headerShowsMark = listHeroShowsStateMark(state, namesItself);
    return look;
}

QVariantList ListViewsQml::shownItems(const VeskValue& vesk) const { return itemValues(contentOf(vesk).shown()); }

ListCardLookValue ListViewsQml::card(const VeskValue& vesk) const {
    ListCardLookValue look;
    if (!vesk.get()) return look;
    const ListCardBody body = listCardBody(vesk.get()->payload, contentOf(vesk));
    look.dimmed = isDimmed(vesk.get()->state());
    look.items = itemValues(body.items);
    look.more = double(body.more);
    look.roomy = body.roomy;
    look.rowSpacing = listRowSpacing(body.roomy);
    look.emptyText = text(body.emptyText);
    return look;
}

ListTrailingLookValue ListViewsQml::trailing(const VeskValue& vesk, int dots) const {
    ListTrailingLookValue look;
    if (!vesk.get()) return look;
    const ListContent& content = contentOf(vesk);
    const VeskState state = vesk.get()->state();
    const bool dimmed = isDimmed(state);
    for (VeskState dot : listDots(content, std::size_t(std::max(0, dots)))) {
        ListDotValue shown;
        shown.symbol = text(listItemSymbol(dot).value_or("circle"));
        shown.color = toQColor(listItemGlyphColor(dot, dimmed, NotchPalette::tertiary));
        look.dots.push_back(QVariant::fromValue(shown));
    }
    look.value = TypedValueQml(content.glanceValue());
    look.valueColor = toQColor(dimmed ? NotchPalette::tertiary : NotchPalette::primary);
    look.showsMark = dimmed;
    look.state = int(state);
    return look;
}

ListItemRowLookValue ListViewsQml::itemRow(const VeskValue& vesk, const ListItemValue& item, bool roomy, bool marked,
                                           bool onCard, bool hovered, bool selected) const {
    ListItemRowLookValue look;
    if (!vesk.get()) return look;
    const Vesk& card = *vesk.get();
    const ListItem& shown = item.get();
    const ListItemPlace place{.roomy = roomy, .marked = marked, .onCard = onCard, .dimmed = isDimmed(card.state())};
    const ListItemGlyph glyph = listItemGlyph(shown, place);
    const ListItemEnd end = listItemEnd(card, shown, hovered, selected);
    const ListItemFrame frame = listItemFrame(place);
    look.glyph.kind = listGlyphOf(glyph.kind);
    look.glyph.symbol =
        text(glyph.kind == ListItemGlyph::Kind::Icon ? SymbolName::shared().outline(glyph.symbol) : glyph.symbol);
    look.glyph.color = toQColor(glyph.color);
    look.glyph.state = int(glyph.state);
    if (end.trailing == ListItemTrailing::Working)
        look.trailingActions = actionValues({*end.working});
    else if (end.trailing == ListItemTrailing::Actions)
        look.trailingActions = actionValues(shown.actions);
    look.titleColor = toQColor(place.dimmed ? NotchPalette::secondary : NotchPalette::primary);
    if (shown.subtitle) look.subtitle = text(listItemSubtitle(*shown.subtitle));
    look.value = TypedValueQml(shown.value.value_or(TypedValue::text({})));
    look.valueColor = toQColor(place.dimmed ? NotchPalette::tertiary : NotchPalette::secondary);
    look.showsValue = end.showsValue;
    look.trailing = listTrailingOf(end.trailing);
    look.frame.horizontalPadding = frame.horizontalPadding;
    look.frame.verticalPadding = frame.verticalPadding;
    look.frame.minimumHeight = frame.minimumHeight;
    look.frame.glyphWidth = frame.glyphWidth;
    look.frame.spacing = frame.spacing;
    look.frame.centred = frame.centred;
    look.highlighted = listItemHighlights(place, hovered, selected);
    return look;
}

int ListViewsQml::glanceDots() const { return int(kGlanceDots); }

int ListViewsQml::rowTrailingDots() const { return int(kRowTrailingDots); }

}  // namespace nimbril
