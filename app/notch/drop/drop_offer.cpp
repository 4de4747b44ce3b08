#include "app/notch/drop/drop_offer.h"

#include <algorithm>

namespace nimbril {

namespace {

constexpr const char* kNearby = "To a device nearby";

DropOfferTarget actionTile(const ToolDescriptor& tool, const ToolDropAction& action) {
    return {DropOfferTarget::Kind::action,
            DropOffer::actionID(tool.id, action.id),
            action.icon,
            action.title,
            std::nullopt,
            tool.id,
            action.id};
}

// No sharing service answers on this system; the tile is drawn only where it is asked for.
DropOfferTarget airDropTile(std::optional<std::string> caption) {
    return {DropOfferTarget::Kind::airDrop,
            DropOffer::kAirDropID,
            "dot.radiowaves.left.and.right",
            "Send to Device",
            std::move(caption),
            {},
            {}};
}

DropOfferTarget shelfTile(std::int64_t count) {
    return {DropOfferTarget::Kind::shelf,
            DropOffer::kShelfID,
            "tray.and.arrow.down.fill",
            "Hold on the Shelf",
            DropOffer::shelfCaption(count),
            {},
            {}};
}

// A tile says what it does; a compact capsule stands after the row's own "Open in" and names
// the tool alone.
DropOfferTarget openTarget(const ToolDescriptor& tool, bool tile) {
    return {DropOfferTarget::Kind::open,
            DropOffer::openID(tool.id),
            tool.icon,
            tile ? "Open in " + tool.title : tool.title,
            tile ? std::optional<std::string>(tool.summary) : std::nullopt,
            tool.id,
            {}};
}

}  // namespace

int DropOffer::columnsFor(std::int64_t cells) {
    if (cells == 2 || cells == 4) return 2;
    return static_cast<int>(std::clamp<std::int64_t>(cells, 1, 3));
}

DropOffer DropOffer::make(const std::vector<std::pair<ToolDescriptor, ToolDropAction>>& actions,
                          const std::vector<ToolDescriptor>& openers, bool airDropAvailable, bool shelfPlaced,
                          std::int64_t fileCount) {
    DropOffer offer;
    offer.fileCount = fileCount;
    if (!actions.empty()) {
        offer.arrangement = Arrangement::actions;
        std::vector<DropOfferTarget> cells;
        for (const auto& [tool, action] : actions) cells.push_back(actionTile(tool, action));
        if (airDropAvailable) cells.push_back(airDropTile(std::nullopt));
        offer.columns = columnsFor(static_cast<std::int64_t>(cells.size()));
        for (std::size_t i = 0; i < cells.size(); i += static_cast<std::size_t>(offer.columns)) {
            auto end = std::min(cells.size(), i + static_cast<std::size_t>(offer.columns));
            offer.rows.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(i),
                                    cells.begin() + static_cast<std::ptrdiff_t>(end));
        }
        for (const auto& tool : openers) offer.row.push_back(openTarget(tool, false));
        if (shelfPlaced) {
            DropOfferTarget compact = shelfTile(fileCount);
            compact.caption = compactShelfCaption(fileCount);
            offer.compactShelf = compact;
        }
        return offer;
    }
    if (!openers.empty()) {
        offer.arrangement = Arrangement::openers;
        for (const auto& tool : openers) offer.row.push_back(openTarget(tool, true));
        if (airDropAvailable) offer.row.push_back(airDropTile(kNearby));
        if (shelfPlaced) offer.row.push_back(shelfTile(fileCount));
        return offer;
    }
    if (shelfPlaced || airDropAvailable) {
        offer.arrangement = Arrangement::holders;
        if (shelfPlaced) offer.row.push_back(shelfTile(fileCount));
        if (airDropAvailable) offer.row.push_back(airDropTile(kNearby));
        return offer;
    }
    offer.arrangement = Arrangement::nothing;
    return offer;
}

int DropOffer::fillers(std::size_t rowIndex) const {
    if (rowIndex >= rows.size()) return 0;
    return columns - static_cast<int>(rows[rowIndex].size());
}

std::vector<DropOfferTarget> DropOffer::targets() const {
    std::vector<DropOfferTarget> all;
    for (const auto& cells : rows) all.insert(all.end(), cells.begin(), cells.end());
    all.insert(all.end(), row.begin(), row.end());
    if (compactShelf) all.push_back(*compactShelf);
    return all;
}

std::optional<DropOfferTarget> DropOffer::target(const std::string& id) const {
    for (auto& target : targets())
        if (target.id == id) return target;
    return std::nullopt;
}

std::string DropOffer::shelfCaption(std::int64_t count) {
    return count == 1 ? "Drag it out later" : "Drag them out later";
}

std::string DropOffer::compactShelfCaption(std::int64_t count) {
    return count == 1 ? "· drag it out later" : "· drag them out later";
}

}  // namespace nimbril
