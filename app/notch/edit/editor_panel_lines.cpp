#include "app/notch/edit/editor_panel_lines.h"

#include "app/notch/panel_unit.h"

#include <algorithm>
#include <map>

namespace nimbril {

namespace {

constexpr std::size_t kPiecesPerStrip = 4;
constexpr std::size_t kPiecesPerWideStrip = 2;
constexpr std::size_t kMostRowsAtComfort = 5;

bool isWide(const EditorPanelPiece& piece) { return piece.vesk && PanelUnit::isWideTile(*piece.vesk); }

}  // namespace

std::optional<EditItem> EditorPanelPiece::standsFor() const {
    EditItem whole = EditItem::vesk(item.key, EditZone::panel());
    if (!isFirst || editItem() == whole) return std::nullopt;
    return whole;
}

std::string EditorPanelPiece::id() const { return item.key + "|" + (vesk ? vesk->id() : std::string()); }

bool operator==(const EditorPanelPiece& a, const EditorPanelPiece& b) {
    const bool sameCard = a.vesk == b.vesk || (a.vesk && b.vesk && *a.vesk == *b.vesk);
    return a.item == b.item && a.index == b.index && sameCard && a.isFirst == b.isFirst && a.key == b.key;
}

void flushTiles(std::vector<EditorPanelPiece>& pending, std::vector<EditorPanelLine>& lines) {
    EditorPanelLine strip{EditorPanelLine::Kind::tiles, {}};
    for (EditorPanelPiece& piece : pending) {
        const bool wide = isWide(piece) || std::any_of(strip.pieces.begin(), strip.pieces.end(), isWide);
        const std::size_t limit = wide ? kPiecesPerWideStrip : kPiecesPerStrip;
        if (strip.pieces.size() >= limit) {
            lines.push_back(std::move(strip));
            strip = {EditorPanelLine::Kind::tiles, {}};
        }
        strip.pieces.push_back(std::move(piece));
    }
    if (!strip.pieces.empty()) lines.push_back(std::move(strip));
    pending.clear();
}

std::vector<EditorPanelLine> editorPanelLines(const NotchLayout& draft, const Arrangement& arrangement) {
    // Two entries of one key: the first one wins.
    std::map<std::string, const Arrangement::PanelEntry*> entries;
    for (const Arrangement::PanelEntry& entry : arrangement.panel) entries.emplace(entry.item.key, &entry);

    std::vector<EditorPanelLine> lines;
    std::vector<EditorPanelPiece> pending;
    for (std::size_t index = 0; index < draft.panel.size(); ++index) {
        const PanelItem& item = draft.panel[index];
        const auto found = entries.find(item.key);
        std::vector<VeskPtr> slots{nullptr};
        if (found != entries.end() && !found->second->needsSetup && !found->second->vesks.empty())
            slots = found->second->vesks;
        for (std::size_t n = 0; n < slots.size(); ++n) {
            const VeskPtr& vesk = slots[n];
            std::string key = slots.size() < 2 || !vesk ? item.key : vesk->id();
            EditorPanelPiece piece{item, index, vesk, n == 0, std::move(key)};
            if (item.size == PanelSize::Tile) {
                pending.push_back(std::move(piece));
                continue;
            }
            flushTiles(pending, lines);
            lines.push_back(
                {item.size == PanelSize::Card ? EditorPanelLine::Kind::card : EditorPanelLine::Kind::row, {piece}});
        }
    }
    flushTiles(pending, lines);
    return lines;
}

bool editorPanelIsCompact(const std::vector<EditorPanelLine>& lines) {
    const auto rows = std::count_if(lines.begin(), lines.end(), [](const EditorPanelLine& line) {
        return line.kind != EditorPanelLine::Kind::tiles;
    });
    return static_cast<std::size_t>(rows) > kMostRowsAtComfort;
}

bool drawsAsHero(const std::vector<EditorPanelLine>& lines, std::size_t line) {
    return lines.size() == 1 && line == 0 && lines[0].kind != EditorPanelLine::Kind::tiles;
}

std::string placeholderCaption(bool entryKnown, bool entryNeedsSetup, const std::string& summary) {
    if (entryKnown && entryNeedsSetup) return "Needs setting up after Done";
    if (entryKnown && !summary.empty()) return summary;
    return "Starts after Done";
}

double placeholderMinimumHeight(PanelSize size) { return size == PanelSize::Tile ? 66 : 32; }

}  // namespace nimbril
