#include "app/render/components/pixel_art.h"

#include <algorithm>

namespace nimbril::PixelArt {

Sprite::Sprite(std::initializer_list<std::string_view> lines) {
    rows.reserve(lines.size());
    for (std::string_view line : lines) rows.emplace_back(line);
}

int Sprite::width() const {
    std::size_t widest = 0;
    for (const std::string& row : rows) widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

std::optional<Sprite::Head> Sprite::head() const {
    for (int r = 0; r < height(); ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        const int length = static_cast<int>(row.size());
        for (int c = 0; c < length;) {
            if (!isBodyPixel(row[static_cast<std::size_t>(c)])) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < length && isBodyPixel(row[static_cast<std::size_t>(end + 1)])) ++end;
            if (end - c + 1 >= 3) return Head{r, c, end, row[static_cast<std::size_t>(c)]};
            c = end + 1;
        }
    }
    return std::nullopt;
}

bool isBodyPixel(char pixel) { return pixel == 'B' || pixel == 'A' || pixel == 'D' || (pixel >= '1' && pixel <= '6'); }

bool isFacePixel(char pixel) { return pixel == 'E' || pixel == 'H'; }

const std::map<std::string, Sprite, std::less<>>& sprites() {
    static const std::map<std::string, Sprite, std::less<>> table{
        {"pip.calm",
         Sprite({"............", "....BBBB....", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BBEBBBBEBB.", ".BBEBBBBEBB.",
                 "BCBBBBBBBBCB", "BBBBBEEBBBBB", "BBBBBBBBBBBB", "BBBBBBBBBBBB", ".BB.BBBB.BB.", "............"})},
        {"pip.busy",
         Sprite({"..........S.", "....BBBB..S.", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BBBBEBBBBE.", ".BBBBEBBBBE.",
                 "BBBBBBBBBBBB", "BBBBBBEEEBBB", "BBBBBBBBBBBB", "BBBBBBBBBBBB", ".BB.BBBB.BB.", "............"})},
        {"pip.needsYou",
         Sprite({"A..........A", "A...AAAA...A", ".AAAAAAAAAA.", ".AAAAAAAAAA.", ".AAEEAAEEAA.", ".AAEEAAEEAA.",
                 ".AAAAAAAAAA.", ".AAAAEEAAAA.", ".AAAAEEAAAA.", ".AAAAAAAAAA.", "..AA.AA.AA..", "............"})},
        {"pip.cheer",
         Sprite({"W..........W", "B...BBBB...B", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BBEBBBBEBB.", ".BEBEBBEBEB.",
                 ".BCBBBBBBCB.", ".BBEBBBBEBB.", ".BBBEEEEBBB.", ".BBBBBBBBBB.", "..BB.BB.BB..", "............"})},
        {"pip.oops",
         Sprite({"............", "....BBBB....", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BEBEBBEBEB.", ".BBEBBBBEBB.",
                 ".BEBEBBEBEB.", "BBBBBBBBBBBB", "BBBBEEEEBBBB", "BBBEBBBBEBBB", ".BB.BBBB.BB.", "............"})},
        {"pip.sleepy",
         Sprite({"........ZZZZ", "..........Z.", ".........Z..", "........ZZZZ", "............", "...BBBBBB...",
                 ".BBBBBBBBBB.", "BBEEBBBBEEBB", "BCBBBBBBBBCB", "BBBBBBBBBBBB", ".BB.BBBB.BB.", "............"})},
        {"pip.listening",
         Sprite({"..........W.", "....BBBB..WW", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BBBBBBBBBB.", ".BEEBBBBEEB.",
                 "BCBBBBBBBBCB", "BBBBBEEBBBBB", "BBBBBBBBBBBB", "BBBBBBBBBBBB", ".BB.BBBB.BB.", "............"})},
        {"pip.love",
         Sprite({"............", "....BBBB....", "..BBBBBBBB..", ".BBBBBBBBBB.", ".BHBHBBHBHB.", ".BHHHBBHHHB.",
                 ".BBHBBBBHBB.", "BCBBBBBBBBCB", "BBBBEBBEBBBB", "BBBBBEEBBBBB", ".BB.BBBB.BB.", "............"})},
    };
    return table;
}

Sprite sprite(std::string_view name) {
    const PipLook::Parsed parsed = PipLook::parse(name);
    const auto& table = sprites();
    auto found = table.find(parsed.base);
    if (found == table.end()) found = table.find(kFallbackSprite);
    return found->second.dressed(parsed.look);
}

}  // namespace nimbril::PixelArt
