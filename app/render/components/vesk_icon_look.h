#pragma once

#include <optional>
#include <string>

#include "app/design/tone.h"
#include "app/model/store/vesk.h"

namespace nimbril {

class SymbolName;

// What leads a card's line: the media artwork, a pixel sprite, the state's own mark, a blank
// place-holder (a row that repeats the icon above it) or a symbol.
enum class IconContent { Artwork, Sprite, StateMark, Blank, Symbol };

// The small state badge at the icon's bottom-trailing corner.
struct IconBadge {
    std::string symbol;
    Tone tone;
    double size;        // the disc's diameter
    double offset = 4;  // right and down, past the corner
};

struct VeskIconOptions {
    double size = 16;            // the glyph's size
    bool badge = false;          // a state badge may be drawn
    bool showsState = false;     // a state that replaces the icon is drawn in its place
    bool continuesRun = false;   // the icon repeats the one of the row directly above
    bool artworkCached = false;  // the artwork's image is at hand now
};

struct VeskIconLook {
    IconContent content = IconContent::Symbol;
    double side = 0;          // the square the icon occupies: size + 8 with a badge, size + 6 without
    std::string symbol;       // the symbol drawn: the outline of the icon name
    std::string spriteName;   // the sprite drawn: the icon name after "pixel:"
    double spriteHeight = 0;  // 1.5 × size; the sprite's width follows from its proportions
    double markSize = 0;      // size + 1
    std::optional<IconBadge> badge;
    bool ringActive = false;  // the attention ring: unacknowledged attention with something to press
};

// The card's icon name: the payload's icon, else its source's, else "circle.fill". An empty
// icon counts as given.
std::string iconName(const Vesk& vesk);

// The cover image's URL of a media card, when it has one.
std::optional<std::string> artworkURL(const Vesk& vesk);

// Decides the icon of `vesk` as the options ask. The badge rule looks at whether the card has
// an artwork URL, never at whether its image has loaded.
VeskIconLook veskIconLook(const Vesk& vesk, const VeskIconOptions& options, SymbolName& symbols);

}  // namespace nimbril
