#pragma once

#include "app/layout/arrangement.h"
#include "app/layout/notch_layout.h"
#include "app/notch/edit/edit_values.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One piece of the editor's panel preview: a card of a panel item, or the item's placeholder
// while it has no live card (or still needs setting up).
struct EditorPanelPiece {
    PanelItem item;
    std::size_t index = 0;  // the item's position in the draft's panel
    VeskPtr vesk;           // none: the placeholder
    bool isFirst = true;    // the first piece made from its item
    // The key the piece is selected, removed and dragged by: the item's key, or the card's id
    // when the item shows several cards.
    std::string key;

    EditItem editItem() const { return EditItem::vesk(key, EditZone::panel()); }
    // The panel item the first of several cards also stands for, so its frame serves the item.
    std::optional<EditItem> standsFor() const;
    // The item's key, "|" and the card's id (nothing without a card).
    std::string id() const;

    friend bool operator==(const EditorPanelPiece& a, const EditorPanelPiece& b);
};

// One line of the preview: a row or card piece alone, or a strip of one to four tiles.
struct EditorPanelLine {
    enum class Kind { tiles, row, card };

    Kind kind = Kind::row;
    std::vector<EditorPanelPiece> pieces;

    friend bool operator==(const EditorPanelLine&, const EditorPanelLine&) = default;
};

// The draft's panel cut into lines: each item's live cards (or one placeholder), rows and cards
// one per line, runs of tiles cut into strips. `arrangement` is built from the draft.
std::vector<EditorPanelLine> editorPanelLines(const NotchLayout& draft, const Arrangement& arrangement);

// Moves the pending tiles into strips at the end of `lines`: four to a strip, two once a strip
// holds a wide card or would take one; a placeholder is never wide. `pending` is emptied.
void flushTiles(std::vector<EditorPanelPiece>& pending, std::vector<EditorPanelLine>& lines);

// Whether the preview draws its rows tighter: more than five rows or cards; strips never count.
bool editorPanelIsCompact(const std::vector<EditorPanelLine>& lines);

// Whether a row or card line is drawn as a hero: the only line of the panel.
bool drawsAsHero(const std::vector<EditorPanelLine>& lines, std::size_t line);

// The second line of a placeholder: what happens to the item after Done.
std::string placeholderCaption(bool entryKnown, bool entryNeedsSetup, const std::string& summary);

// A placeholder is at least this high: a tile's height, else a row's.
double placeholderMinimumHeight(PanelSize size);

}  // namespace nimbril
