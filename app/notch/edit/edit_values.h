#pragma once

#include "app/layout/layout_enums.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>

namespace nimbril {

// A place of the layout editor: one of the two ears, the panel, the tool tray or the dock (the
// catalog of what can be added). Also the key of the editor's place frames.
struct EditZone {
    enum class Kind { ear, panel, tray, dock };

    Kind kind = Kind::dock;
    // Meaningful for an ear only; left for every other place so equal places compare equal.
    LayoutSide side = LayoutSide::Left;

    static constexpr EditZone ear(LayoutSide side) { return {Kind::ear, side}; }
    static constexpr EditZone panel() { return {Kind::panel, LayoutSide::Left}; }
    static constexpr EditZone tray() { return {Kind::tray, LayoutSide::Left}; }
    static constexpr EditZone dock() { return {Kind::dock, LayoutSide::Left}; }

    constexpr bool isEar() const { return kind == Kind::ear; }

    friend auto operator<=>(const EditZone&, const EditZone&) = default;
};

// One draggable thing with the place it is shown in: a card or source key as the layout stores
// it, or a tool id. The same key shown in two places makes two items (each has its own frame).
struct EditItem {
    enum class Kind { vesk, tool };

    Kind kind = Kind::vesk;
    std::string key;
    EditZone from;

    static EditItem vesk(std::string key, EditZone from) { return {Kind::vesk, std::move(key), from}; }
    static EditItem tool(std::string id, EditZone from) { return {Kind::tool, std::move(id), from}; }

    bool isVesk() const { return kind == Kind::vesk; }
    bool isTool() const { return kind == Kind::tool; }

    friend auto operator<=>(const EditItem&, const EditItem&) = default;
};

// Where a dragged item lands: a place and a position in its list, counted before the dragged
// item is taken out of it.
struct DropTarget {
    EditZone zone;
    std::ptrdiff_t index = 0;

    friend auto operator<=>(const DropTarget&, const DropTarget&) = default;
};

// One finished drag (or a removal, which is a drop on the dock).
struct Drop {
    EditItem item;
    DropTarget target;

    friend bool operator==(const Drop&, const Drop&) = default;
};

}  // namespace nimbril
