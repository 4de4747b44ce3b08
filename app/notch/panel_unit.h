#pragma once

#include "app/layout/arrangement.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One line of the open panel's list: a row, a card, a strip of one to four tiles, or a setup
// row for a placed source that still needs setting up. Rebuilt from the arrangement on every
// drawing; the only state kept between drawings is the held order of unit ids.
struct PanelUnit {
    enum class Kind { Row, Card, Tiles, Setup };

    Kind kind = Kind::Row;
    std::vector<VeskPtr> vesks;  // one card for a row or a card, the strip for tiles
    std::string key;             // the panel entry's layout key of a setup row

    static PanelUnit row(VeskPtr vesk) { return {Kind::Row, {std::move(vesk)}, {}}; }
    static PanelUnit card(VeskPtr vesk) { return {Kind::Card, {std::move(vesk)}, {}}; }
    static PanelUnit tiles(std::vector<VeskPtr> strip) { return {Kind::Tiles, std::move(strip), {}}; }
    static PanelUnit setup(std::string key) { return {Kind::Setup, {}, std::move(key)}; }

    // The card of a row or card unit.
    const Vesk& vesk() const { return *vesks.front(); }

    // Row and card: the card id (the two forms of one card share it); tiles: "tiles:" and the
    // first card's id; setup: "setup:" and the key.
    std::string id() const;

    friend bool operator==(const PanelUnit& a, const PanelUnit& b);

    // The units of the panel in display order: unacknowledged attention cards lifted to the top
    // as rows, then the panel entries (setup rows, rows, cards and tile strips), then the
    // unplaced cards as rows.
    static std::vector<PanelUnit> build(const Arrangement& arrangement);

    // The units reordered by a held order of ids: held units in that order, new ones after them
    // in built order. Unchanged without an order; never adds or drops a unit.
    static std::vector<PanelUnit> holding(std::vector<PanelUnit> units,
                                          const std::optional<std::vector<std::string>>& order);

    // Gives each card its display copy: the first card of a source is titled "<source> · <title>"
    // when cards of two sources share that title and the source's title does not already begin
    // with it. Cards are copied only when renamed.
    static std::function<VeskPtr(const VeskPtr&)> sourceNamed(const std::vector<VeskPtr>& vesks);

    // Whether a wide card limits its tile strip to two cards.
    static bool isWideTile(const Vesk& vesk);
};

// True when there are at least two units and one of them shows the card `id` in card form.
bool showsCard(const std::vector<PanelUnit>& units, const std::string& id);

// How many rows the list's density counts: 1 per row, 2 per card, none for strips and setup rows.
std::size_t rowCount(const std::vector<PanelUnit>& units);

// Whether the row at `index` continues a run of rows of one source with one icon name.
bool continuesRun(const std::vector<PanelUnit>& units, std::size_t index);

}  // namespace nimbril
