#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/design/rgba.h"
#include "app/model/list_content.h"
#include "app/model/store/vesk.h"

namespace nimbril {

// One item of a list card as a row, in the hero or on the card: its leading glyph, its
// subtitle, its frame and what stands at its trailing end.

// Where the row stands.
struct ListItemPlace {
    bool roomy = false;   // the list has usable items: taller rows, icons, hover highlight
    bool marked = false;  // some row of the hero has a leading glyph
    bool onCard = false;  // the card form rather than the hero
    bool dimmed = false;  // the card is stale or offline
};

struct ListItemGlyph {
    enum class Kind {
        None,         // no glyph and no room for one
        Blank,        // an empty glyph column, so titles line up
        StateMark,    // the state's mark in place of the item's icon
        Icon,         // the item's own icon, outlined
        StateSymbol,  // the small symbol of the item's state
    };
    Kind kind = Kind::None;
    std::string symbol;                 // Icon: the item's icon name; StateSymbol: the state's symbol
    Rgba color;                         // Icon and StateSymbol
    VeskState state = VeskState::Idle;  // StateMark

    friend bool operator==(const ListItemGlyph&, const ListItemGlyph&) = default;
};

ListItemGlyph listItemGlyph(const ListItem& item, const ListItemPlace& place);

// A path or hash of 29 characters or more keeps its first 13 and last 14 around "…"; any
// other subtitle loses its code marks.
std::string listItemSubtitle(std::string_view subtitle);

// The frame of a row: roomy rows are at least 34 points tall and highlight; compact ones are
// as tall as their text and never highlight.
struct ListItemFrame {
    double horizontalPadding;
    double verticalPadding;
    double minimumHeight;  // inside the vertical padding
    double glyphWidth;
    double spacing;  // between glyph, text column and value
    bool centred;    // the glyph and value centred on the text column, else at its top

    friend bool operator==(const ListItemFrame&, const ListItemFrame&) = default;
};

ListItemFrame listItemFrame(const ListItemPlace& place);

// Whether the row draws its highlight.
bool listItemHighlights(const ListItemPlace& place, bool hovered, bool selected);

// What stands at the row's trailing end.
enum class ListItemTrailing {
    Nothing,
    Working,  // the one button whose press is under way
    Actions,  // all of the item's buttons, while hovered
    Return,   // the selected row's return glyph
};

struct ListItemEnd {
    ListItemTrailing trailing = ListItemTrailing::Nothing;
    bool showsValue = false;
    std::optional<VeskAction> working;

    friend bool operator==(const ListItemEnd&, const ListItemEnd&) = default;
};

// The first of the item's buttons whose press the card still lists as under way.
std::optional<VeskAction> workingAction(const Vesk& vesk, const ListItem& item);

ListItemEnd listItemEnd(const Vesk& vesk, const ListItem& item, bool hovered, bool selected);

}  // namespace nimbril
