#include "app/notch/drop/drop_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nimbril {
namespace drop_offer_test {

using Pairs = std::vector<std::pair<ToolDescriptor, ToolDropAction>>;

ToolDescriptor toolNamed(const std::string& id) {
    ToolDescriptor tool;
    tool.id = id;
    tool.title = id == "image" ? "Image" : "PDF";
    tool.icon = id + ".icon";
    tool.summary = "Does " + id;
    return tool;
}

Pairs actions(int count) {
    Pairs pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back({toolNamed("image"), ToolDropAction{"a" + std::to_string(i), "Action", "bolt", {}, 1}});
    return pairs;
}

std::vector<std::size_t> rowSizes(const DropOffer& offer) {
    std::vector<std::size_t> sizes;
    for (const auto& row : offer.rows) sizes.push_back(row.size());
    return sizes;
}

std::vector<std::string> rowIDs(const DropOffer& offer) {
    std::vector<std::string> ids;
    for (const auto& target : offer.row) ids.push_back(target.id);
    return ids;
}

TEST(DropOffer, GridColumnsAndRows) {
    struct Case {
        int actions;
        bool airDrop;
        int columns;
        std::vector<std::size_t> rows;
        std::vector<int> fillers;
    };
    const Case cases[] = {
        {1, false, 1, {1}, {0}},       {1, true, 2, {2}, {0}},
        {2, true, 3, {3}, {0}},        {3, true, 2, {2, 2}, {0, 0}},
        {4, true, 3, {3, 2}, {0, 1}},  {5, true, 3, {3, 3}, {0, 0}},
        {6, false, 3, {3, 3}, {0, 0}}, {7, false, 3, {3, 3, 1}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.actions) + (c.airDrop ? " + airdrop" : ""));
        const DropOffer offer = DropOffer::make(actions(c.actions), {}, c.airDrop, false, 1);
        EXPECT_EQ(offer.arrangement, DropOffer::Arrangement::actions);
        EXPECT_EQ(offer.columns, c.columns);
        EXPECT_EQ(rowSizes(offer), c.rows);
        for (std::size_t i = 0; i < c.fillers.size(); ++i) EXPECT_EQ(offer.fillers(i), c.fillers[i]) << i;
        if (c.airDrop) {
            const DropOfferTarget last = offer.rows.back().back();
            EXPECT_EQ(last.id, "airdrop");
            EXPECT_FALSE(last.caption);
        }
    }
}

TEST(DropOffer, Arrangements) {
    using A = DropOffer::Arrangement;
    struct Case {
        const char* name;
        int actions;
        std::vector<std::string> openers;
        bool airDrop;
        bool shelf;
        A arrangement;
        std::vector<std::string> row;
        bool compactShelf;
    };
    const Case cases[] = {
        {"actions with openers and shelf",
         1,
         {"image", "pdf"},
         false,
         true,
         A::actions,
         {"open:image", "open:pdf"},
         true},
        {"actions without shelf", 2, {}, false, false, A::actions, {}, false},
        {"openers, airdrop, shelf last",
         0,
         {"image"},
         true,
         true,
         A::openers,
         {"open:image", "airdrop", "shelf"},
         false},
        {"openers without shelf", 0, {"pdf"}, false, false, A::openers, {"open:pdf"}, false},
        {"holders: shelf first", 0, {}, true, true, A::holders, {"shelf", "airdrop"}, false},
        {"holders: shelf only", 0, {}, false, true, A::holders, {"shelf"}, false},
        {"nothing", 0, {}, false, false, A::nothing, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ToolDescriptor> openers;
        for (const auto& id : c.openers) openers.push_back(toolNamed(id));
        const DropOffer offer = DropOffer::make(actions(c.actions), openers, c.airDrop, c.shelf, 2);
        EXPECT_EQ(offer.arrangement, c.arrangement);
        EXPECT_EQ(rowIDs(offer), c.row);
        EXPECT_EQ(offer.compactShelf.has_value(), c.compactShelf);
        for (const auto& target : offer.row) {
            if (target.kind == DropOfferTarget::Kind::airDrop) {
                EXPECT_EQ(target.caption, "To a device nearby");
            }
        }
    }
}

TEST(DropOffer, TargetTexts) {
    const DropOffer tiles = DropOffer::make({}, {toolNamed("pdf")}, false, true, 1);
    const DropOfferTarget open = *tiles.target("open:pdf");
    EXPECT_EQ(open.title, "Open in PDF");
    EXPECT_EQ(open.caption, "Does pdf");
    EXPECT_EQ(open.icon, "pdf.icon");
    const DropOfferTarget shelf = *tiles.target("shelf");
    EXPECT_EQ(shelf.title, "Hold on the Shelf");
    EXPECT_EQ(shelf.caption, "Drag it out later");

    const DropOffer grid = DropOffer::make(actions(2), {toolNamed("image")}, false, true, 3);
    // Under the grid the row says "Open in" once: its capsule names the tool alone.
    const DropOfferTarget compact = *grid.target("open:image");
    EXPECT_EQ(compact.title, "Image");
    EXPECT_FALSE(compact.caption);
    EXPECT_EQ(grid.rows[0][0].id, "image#a0");
    EXPECT_EQ(grid.rows[0][1].id, "image#a1");
    EXPECT_EQ(grid.rows[0][1].actionID, "a1");
    EXPECT_FALSE(grid.rows[0][0].caption);
    EXPECT_FALSE(grid.target("open:image")->caption);
    EXPECT_EQ(grid.compactShelf->caption, "· drag them out later");
    EXPECT_FALSE(grid.target("airdrop"));
}

TEST(DropOffer, ShelfWordsFollowTheCount) {
    struct Case {
        std::int64_t count;
        const char* tile;
        const char* compact;
    };
    const Case cases[] = {{0, "Drag them out later", "· drag them out later"},
                          {1, "Drag it out later", "· drag it out later"},
                          {2, "Drag them out later", "· drag them out later"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DropOffer::shelfCaption(c.count), c.tile);
        EXPECT_EQ(DropOffer::compactShelfCaption(c.count), c.compact);
    }
}

}  // namespace drop_offer_test
}  // namespace nimbril
