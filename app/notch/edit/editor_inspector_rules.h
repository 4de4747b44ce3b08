#pragma once

#include "app/layout/notch_layout.h"
#include "app/model/store/vesk.h"
#include "app/notch/edit/catalog_entry.h"
#include "app/notch/edit/edit_values.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the layout editor's inspector shows for the selected item and what each of its presses
// does to the draft. Every edit is one change of the draft; the inspector saves nothing.
namespace nimbril::EditorInspector {

// The rows shown between the header and the action row, and the buttons of the action row.
struct Rows {
    bool show = false;   // "Show": the ear rule, for a key in an ear
    bool style = false;  // "Style": the chip style, for a key in an ear
    bool notch = false;  // "Notch": the pin buttons, for a key in no ear
    bool size = false;   // "Size": for a key with a panel entry of its own or covering it
    bool color = false;
    bool peek = false;
    bool settings = false;

    friend bool operator==(const Rows&, const Rows&) = default;
};

// The panel entry whose size the "Size" row shows: the key's own, else its source's entry that
// shows it.
struct PanelEntry {
    PanelItem item;
    std::size_t index = 0;
    bool own = true;

    friend bool operator==(const PanelEntry&, const PanelEntry&) = default;
};

struct Header {
    std::string icon;
    std::optional<IconTint> tint;  // none: the secondary colour
    std::string title;
    std::string subtitle;  // empty: none

    friend bool operator==(const Header&, const Header&) = default;
};

std::optional<PanelEntry> panelEntry(const NotchLayout& draft, const std::string& key);
// The stored appearance, else the default one (no tint, no label, peeks on).
VeskAppearance appearance(const NotchLayout& draft, const std::string& key);
Rows rows(const NotchLayout& draft, const EditItem& item);
// `live` is the card whose id is the key, if any.
Header header(const std::optional<CatalogEntry>& entry, const VeskPtr& live, const VeskAppearance& look,
              const std::string& key);
// The sizes offered for the key, in the order row, tile, card: all three unless the first card of
// the key (by its id or its source) has a layout that has no card form.
std::vector<PanelSize> offeredSizes(const std::vector<VeskPtr>& vesks, const std::string& key);
// The source whose settings "Settings…" opens.
std::string settingsSource(const std::string& key);

// The edits. Rule and style change the first item of the key in each ear.
void setRule(NotchLayout& draft, const std::string& key, EarRule rule);
void setStyle(NotchLayout& draft, const std::string& key, ChipStyle style);
// Moves the key to the end of an ear, shown while active, whether or not that ear has room.
void pin(NotchLayout& draft, const std::string& key, LayoutSide side);
// The key's own entry takes the size; a key shown through its source's entry gets an entry of its
// own right after that one, leaving the source's as it was.
void setSize(NotchLayout& draft, const std::string& key, PanelSize size);
// A default appearance is never stored: it removes the key's entry.
void setTint(NotchLayout& draft, const std::string& key, std::optional<IconTint> tint);
void flipPeeks(NotchLayout& draft, const std::string& key);

}  // namespace nimbril::EditorInspector
