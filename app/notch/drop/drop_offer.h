#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/tools/tool_descriptor.h"

namespace nimbril {

// One place a dragged file can be dropped, named by its id: "<tool>#<action>" for a tool's drop
// action, "airdrop" for sending to a device nearby, "shelf" for holding on the shelf and
// "open:<tool>" for opening a tool with the files.
struct DropOfferTarget {
    enum class Kind { action, airDrop, shelf, open };
    Kind kind = Kind::action;
    std::string id;
    std::string icon;
    std::string title;
    std::optional<std::string> caption;
    // The tool that acts or opens; empty for the shelf and AirDrop.
    std::string toolID;
    // The drop action's id; empty unless an action.
    std::string actionID;

    friend bool operator==(const DropOfferTarget&, const DropOfferTarget&) = default;
};

// What the drop page offers for the dragged files, in one of four arrangements:
// actions (a grid of action tiles, an AirDrop cell at its end, then a compact "Open in" row and
// a compact shelf target), openers (a row of "Open in" tiles, AirDrop, then the shelf), holders
// (shelf first, then AirDrop) or nothing.
struct DropOffer {
    enum class Arrangement { actions, openers, holders, nothing };
    static constexpr const char* kShelfSource = "builtin.shelf";
    static constexpr const char* kShelfID = "shelf";
    static constexpr const char* kAirDropID = "airdrop";

    Arrangement arrangement = Arrangement::nothing;
    // The action grid, cut into rows of `columns` cells; the last row may be shorter.
    std::vector<std::vector<DropOfferTarget>> rows;
    int columns = 0;
    // The compact "Open in" targets under the grid (actions), or the tiles of the row (openers,
    // holders: open tiles, AirDrop and the shelf in their order).
    std::vector<DropOfferTarget> row;
    // The compact shelf target under the grid; none when the shelf is not placed.
    std::optional<DropOfferTarget> compactShelf;
    // How many files are dragged, for the shelf's words.
    std::int64_t fileCount = 0;

    // From the (tool, action) pairs and the tools that accept the files, in registry order.
    static DropOffer make(const std::vector<std::pair<ToolDescriptor, ToolDropAction>>& actions,
                          const std::vector<ToolDescriptor>& openers, bool airDropAvailable, bool shelfPlaced,
                          std::int64_t fileCount);

    // 2 columns for exactly 2 or 4 cells, else the count within 1 to 3.
    static int columnsFor(std::int64_t cells);
    // How many empty fillers the row needs to keep the width of the rows above.
    int fillers(std::size_t rowIndex) const;
    // Every target of the offer, in drawing order.
    std::vector<DropOfferTarget> targets() const;
    // The target with this id; none when the offer has none.
    std::optional<DropOfferTarget> target(const std::string& id) const;

    static std::string actionID(const std::string& tool, const std::string& action) { return tool + "#" + action; }
    static std::string openID(const std::string& tool) { return "open:" + tool; }
    // "Drag it out later" for exactly one file, else "Drag them out later".
    static std::string shelfCaption(std::int64_t count);
    // "· drag it out later" or "· drag them out later", after the compact shelf target's title.
    static std::string compactShelfCaption(std::int64_t count);
};

}  // namespace nimbril
