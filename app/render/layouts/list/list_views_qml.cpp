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

QString glyphKind(ListItemGlyph::Kind kind) {
    switch (kind) {
        case ListItemGlyph::Kind::None:
            return QStringLiteral("none");
        case ListItemGlyph::Kind::Blank:
            return QStringLiteral("blank");
        case ListItemGlyph::Kind::StateMark:
            return QStringLiteral("mark");
        case ListItemGlyph::Kind::Icon:
            return QStringLiteral("icon");
        case ListItemGlyph::Kind::StateSymbol:
            return QStringLiteral("symbol");
    }
    return QStringLiteral("none");
}

QString trailingName(ListItemTrailing trailing) {
    switch (trailing) {
        case ListItemTrailing::Nothing:
            return QStringLiteral("nothing");
        case ListItemTrailing::Working:
            return QStringLiteral("working");
        case ListItemTrailing::Actions:
            return QStringLiteral("actions");
        case ListItemTrailing::Return:
            return QStringLiteral("return");
    }
    return QStringLiteral("nothing");
}

}  // namespace

ListViewsQml* ListViewsQml::create(QQmlEngine*, QJSEngine*) {
    static ListViewsQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

QVariantMap ListViewsQml::expanded(const VeskValue& vesk, bool isRow, bool hovering, const QString& density,
                                   const QVariant& selection, bool namesItself) const {
    if (!vesk.get()) return {};
    const Vesk& card = *vesk.get();
    const ListContent& content = contentOf(vesk);
    const VeskState state = card.state();
    const std::vector<ListItem> shown = content.shown();
    std::optional<std::int64_t> selected;
    if (selection.isValid() && !selection.isNull()) selected = selection.toLongLong();
    const auto selectedRow = listSelectedRow(selected, shown.size());
    const std::int64_t hidden = listHiddenCount(content);
    const bool roomy = content.hasUsableItems();

    QVariantList links;
    for (const ListLinkAction& link : listLinkActions(content))
        links.push_back(
            QVariantMap{{QStringLiteral("title"), text(link.title)}, {QStringLiteral("url"), text(link.url)}});

    QVariantMap look = ExpandedQml::rowKeys(card);
    look.insert({
        {QStringLiteral("links"), links},
        {QStringLiteral("detail"), rowKeepsDetail(ExpandedQml::densityOf(density), state)
                                       ? QVariant(text(listRowDetail(card.payload, content)))
                                       : QVariant()},
        {QStringLiteral("showsActionsInTrailing"), listShowsActionsInTrailing(card, isRow, hovering)},
        {QStringLiteral("buttons"), actionValues(card.payload.buttons())},
        {QStringLiteral("itemCount"), int(shown.size())},
        {QStringLiteral("roomy"), roomy},
        {QStringLiteral("marked"), listIsMarked(content)},
        {QStringLiteral("rowSpacing"), listRowSpacing(roomy)},
        {QStringLiteral("selectedRow"), selectedRow ? int(*selectedRow) : -1},
        {QStringLiteral("hiddenCount"), qint64(hidden)},
        {QStringLiteral("moreText"), text(listMoreText(hidden))},
        {QStringLiteral("url"), text(card.payload.url.value_or(""))},
        {QStringLiteral("emptyText"), text(listEmptyText(card.payload))},
        {QStringLiteral("headerShowsMark"), listHeroShowsStateMark(state, namesItself)},
        {QStringLiteral("spoken"), text(listAccessibilityLabel(card, content, ExpandedQml::now()))},
    });
    return look;
}

QVariantList ListViewsQml::shownItems(const VeskValue& vesk) const { return itemValues(contentOf(vesk).shown()); }

QVariantMap ListViewsQml::card(const VeskValue& vesk) const {
    if (!vesk.get()) return {};
    const ListCardBody body = listCardBody(vesk.get()->payload, contentOf(vesk));
    return {
        {QStringLiteral("dimmed"), isDimmed(vesk.get()->state())},
        {QStringLiteral("items"), itemValues(body.items)},
        {QStringLiteral("more"), qint64(body.more)},
        {QStringLiteral("roomy"), body.roomy},
        {QStringLiteral("rowSpacing"), listRowSpacing(body.roomy)},
        {QStringLiteral("emptyText"), text(body.emptyText)},
    };
}

QVariantMap ListViewsQml::trailing(const VeskValue& vesk, int dots) const {
    if (!vesk.get()) return {};
    const ListContent& content = contentOf(vesk);
    const VeskState state = vesk.get()->state();
    const bool dimmed = isDimmed(state);
    QVariantList dotLooks;
    for (VeskState dot : listDots(content, std::size_t(std::max(0, dots)))) {
        const auto symbol = listItemSymbol(dot);
        dotLooks.push_back(QVariantMap{
            {QStringLiteral("symbol"), text(symbol.value_or("circle"))},
            {QStringLiteral("color"), toQColor(listItemGlyphColor(dot, dimmed, NotchPalette::tertiary))},
        });
    }
    return {
        {QStringLiteral("value"), QVariant::fromValue(TypedValueQml(content.glanceValue()))},
        {QStringLiteral("valueColor"), toQColor(dimmed ? NotchPalette::tertiary : NotchPalette::primary)},
        {QStringLiteral("dots"), dotLooks},
        {QStringLiteral("showsMark"), dimmed},
        {QStringLiteral("state"), int(state)},
    };
}

QVariantMap ListViewsQml::itemRow(const VeskValue& vesk, const ListItemValue& item, bool roomy, bool marked,
                                  bool onCard, bool hovered, bool selected) const {
    if (!vesk.get()) return {};
    const Vesk& card = *vesk.get();
    const ListItem& shown = item.get();
    const ListItemPlace place{.roomy = roomy, .marked = marked, .onCard = onCard, .dimmed = isDimmed(card.state())};
    const ListItemGlyph glyph = listItemGlyph(shown, place);
    const ListItemEnd end = listItemEnd(card, shown, hovered, selected);
    const ListItemFrame frame = listItemFrame(place);
    const std::string symbol =
        glyph.kind == ListItemGlyph::Kind::Icon ? SymbolName::shared().outline(glyph.symbol) : glyph.symbol;
    QVariantList trailingActions;
    if (end.trailing == ListItemTrailing::Working)
        trailingActions = actionValues({*end.working});
    else if (end.trailing == ListItemTrailing::Actions)
        trailingActions = actionValues(shown.actions);
    return {
        {QStringLiteral("glyph"), QVariantMap{{QStringLiteral("kind"), glyphKind(glyph.kind)},
                                              {QStringLiteral("symbol"), text(symbol)},
                                              {QStringLiteral("color"), toQColor(glyph.color)},
                                              {QStringLiteral("state"), int(glyph.state)}}},
        {QStringLiteral("titleColor"), toQColor(place.dimmed ? NotchPalette::secondary : NotchPalette::primary)},
        {QStringLiteral("subtitle"), shown.subtitle ? QVariant(text(listItemSubtitle(*shown.subtitle))) : QVariant()},
        {QStringLiteral("value"), QVariant::fromValue(TypedValueQml(shown.value.value_or(TypedValue::text({}))))},
        {QStringLiteral("valueColor"), toQColor(place.dimmed ? NotchPalette::tertiary : NotchPalette::secondary)},
        {QStringLiteral("showsValue"), end.showsValue},
        {QStringLiteral("trailing"), trailingName(end.trailing)},
        {QStringLiteral("trailingActions"), trailingActions},
        {QStringLiteral("frame"), QVariantMap{{QStringLiteral("horizontalPadding"), frame.horizontalPadding},
                                              {QStringLiteral("verticalPadding"), frame.verticalPadding},
                                              {QStringLiteral("minimumHeight"), frame.minimumHeight},
                                              {QStringLiteral("glyphWidth"), frame.glyphWidth},
                                              {QStringLiteral("spacing"), frame.spacing},
                                              {QStringLiteral("centred"), frame.centred}}},
        {QStringLiteral("highlighted"), listItemHighlights(place, hovered, selected)},
    };
}

int ListViewsQml::glanceDots() const { return int(kGlanceDots); }

int ListViewsQml::rowTrailingDots() const { return int(kRowTrailingDots); }

}  // namespace nimbril
