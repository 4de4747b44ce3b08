// Painting a PipLook onto a sprite. Every step works on the sprite as changed so far; the head
// is found once, before any change.

#include <algorithm>
#include <set>
#include <utility>

#include "app/render/components/pixel_art.h"

namespace nimbril::PixelArt {

namespace {

using Form = PipLook::Form;
using Hat = PipLook::Hat;
using Eyes = PipLook::Eyes;
using Neck = PipLook::Neck;
using Pattern = PipLook::Pattern;

// A closed range of columns.
struct Span {
    int first;
    int last;
};

// One eye as the box of its pixels.
struct Box {
    int xFirst;
    int xLast;
    int yFirst;
    int yLast;
};

struct EyeBoxes {
    Box left;
    Box right;
};

class Canvas {
public:
    explicit Canvas(Sprite& sprite) : m_rows(sprite.rows) {}

    int height() const { return static_cast<int>(m_rows.size()); }
    bool hasRow(int row) const { return row >= 0 && row < height(); }

    char at(int row, int column) const {
        if (!hasRow(row)) return '.';
        const std::string& line = m_rows[static_cast<std::size_t>(row)];
        if (column < 0 || column >= static_cast<int>(line.size())) return '.';
        return line[static_cast<std::size_t>(column)];
    }

    // Writes outside the grid are dropped, so parts that reach past an edge are clipped.
    void set(char pixel, int column, int row) {
        if (!hasRow(row)) return;
        std::string& line = m_rows[static_cast<std::size_t>(row)];
        if (column < 0 || column >= static_cast<int>(line.size())) return;
        line[static_cast<std::size_t>(column)] = pixel;
    }

    void across(char pixel, int row, int from, int to) {
        for (int column = from; column <= to; ++column) set(pixel, column, row);
    }

    // From the row's first body pixel to its last, whatever lies between.
    std::optional<Span> span(int row) const {
        if (!hasRow(row)) return std::nullopt;
        const std::string& line = m_rows[static_cast<std::size_t>(row)];
        std::optional<Span> result;
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            if (!isBodyPixel(line[static_cast<std::size_t>(column)])) continue;
            if (!result) result = Span{column, column};
            result->last = column;
        }
        return result;
    }

    std::optional<int> lowestRowWithSpan() const {
        for (int row = height() - 1; row >= 0; --row) {
            if (span(row)) return row;
        }
        return std::nullopt;
    }

    bool rowHas(int row, auto&& predicate) const {
        if (!hasRow(row)) return false;
        const std::string& line = m_rows[static_cast<std::size_t>(row)];
        return std::any_of(line.begin(), line.end(), predicate);
    }

    std::string& row(int index) { return m_rows[static_cast<std::size_t>(index)]; }
    const std::string& row(int index) const { return m_rows[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::string>& m_rows;
};

void applyForm(Canvas& canvas, Form form, const Sprite::Head& head) {
    const int r = head.row, f = head.from, t = head.to;
    const char b = head.body;
    switch (form) {
        case Form::Blob:
            return;
        case Form::Cat:
            for (int row : {r - 1, r}) {
                canvas.set(b, f - 1, row);
                canvas.set(b, t + 1, row);
            }
            return;
        case Form::Bear:
            for (int row : {r - 1, r}) {
                for (int column : {f - 2, f - 1, t + 1, t + 2}) canvas.set(b, column, row);
            }
            return;
        case Form::Ghost: {
            const std::optional<int> lowest = canvas.lowestRowWithSpan();
            if (!lowest) return;
            const std::optional<Span> above = canvas.span(*lowest - 1);
            if (!above) return;
            const char hem = canvas.at(*lowest - 1, above->first);
            std::fill(canvas.row(*lowest).begin(), canvas.row(*lowest).end(), '.');
            canvas.across(hem, *lowest, above->first, above->last);
            if (canvas.hasRow(*lowest + 1)) {
                for (int column = above->first; column <= above->last; column += 2)
                    canvas.set(hem, column, *lowest + 1);
            }
            return;
        }
        case Form::Robot:
            if (const auto below = canvas.span(r + 1)) canvas.across(b, r, below->first, below->last);
            canvas.set('W', (f + t) / 2, r - 1);
            return;
    }
}

void applyPattern(Canvas& canvas, Pattern pattern) {
    if (pattern == Pattern::Plain) return;
    std::vector<int> bodyRows;
    for (int row = 0; row < canvas.height(); ++row) {
        if (canvas.rowHas(row, [](char pixel) { return pixel == 'B'; })) bodyRows.push_back(row);
    }
    const int bands = static_cast<int>(bodyRows.size());
    for (int k = 0; k < bands; ++k) {
        const int row = bodyRows[static_cast<std::size_t>(k)];
        std::string& line = canvas.row(row);
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            char& pixel = line[static_cast<std::size_t>(column)];
            if (pixel != 'B') continue;
            switch (pattern) {
                case Pattern::Plain:
                    break;
                case Pattern::Spots:
                    if ((3 * column + 5 * row) % 7 == 0) pixel = 'D';
                    break;
                case Pattern::Stripes:
                    if (row % 2 == 0) pixel = 'D';
                    break;
                case Pattern::Rainbow:
                    pixel = static_cast<char>('1' + k * 6 / bands);
                    break;
            }
        }
    }
}

Box boxOf(const std::vector<std::pair<int, int>>& cells) {
    Box box{cells.front().first, cells.front().first, cells.front().second, cells.front().second};
    for (auto [column, row] : cells) {
        box.xFirst = std::min(box.xFirst, column);
        box.xLast = std::max(box.xLast, column);
        box.yFirst = std::min(box.yFirst, row);
        box.yLast = std::max(box.yLast, row);
    }
    return box;
}

std::optional<EyeBoxes> eyesBelow(const Canvas& canvas, int headRow) {
    int first = headRow + 1;
    while (first < canvas.height() && !canvas.rowHas(first, isFacePixel)) ++first;
    if (first >= canvas.height()) return std::nullopt;

    std::vector<std::pair<int, int>> cells;  // (column, row)
    std::set<int> columnSet;
    for (int row = first; row <= std::min(first + 2, canvas.height() - 1); ++row) {
        const std::string& line = canvas.row(row);
        for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            if (!isFacePixel(line[static_cast<std::size_t>(column)])) continue;
            cells.emplace_back(column, row);
            columnSet.insert(column);
        }
    }
    const std::vector<int> columns(columnSet.begin(), columnSet.end());
    if (columns.size() < 2) return std::nullopt;

    // The eyes part where the gap between neighbouring columns is widest, leftmost on a tie.
    int split = columns.front();
    int widest = -1;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        const int gap = columns[i + 1] - columns[i];
        if (gap > widest) {
            widest = gap;
            split = columns[i];
        }
    }
    std::vector<std::pair<int, int>> left, right;
    for (const auto& cell : cells) (cell.first <= split ? left : right).push_back(cell);
    return EyeBoxes{boxOf(left), boxOf(right)};
}

std::optional<int> neckRowBelow(const Canvas& canvas, int headRow) {
    std::optional<int> mouth;
    for (int row = canvas.height() - 1; row > headRow; --row) {
        if (canvas.rowHas(row, [](char pixel) { return pixel == 'E'; })) {
            mouth = row;
            break;
        }
    }
    const std::optional<int> lowest = canvas.lowestRowWithSpan();
    if (!mouth || !lowest) return std::nullopt;
    return std::min(*mouth + 1, *lowest - 1);
}

void applyNeck(Canvas& canvas, Neck neck, int n) {
    const std::optional<Span> span = canvas.span(n);
    if (!span) return;
    const int m = (span->first + span->last) / 2;
    switch (neck) {
        case Neck::Nothing:
            return;
        case Neck::Bowtie:
            for (int column : {m - 2, m - 1, m + 1, m + 2}) canvas.set('K', column, n);
            canvas.set('E', m, n);
            for (int row : {n - 1, n + 1}) {
                canvas.set('K', m - 2, row);
                canvas.set('K', m + 2, row);
            }
            return;
        case Neck::Scarf:
            for (int column = span->first; column <= span->last; ++column) {
                canvas.set(column % 2 == 0 ? 'K' : 'P', column, n);
            }
            canvas.set('K', span->last - 2, n + 1);
            canvas.set('P', span->last - 2, n + 2);
            return;
        case Neck::Bling:
            for (int column : {m - 2, m, m + 2}) canvas.set('W', column, n);
            canvas.set('W', m, n + 1);
            return;
    }
}

// Covers the eye and one column more on each side.
void lens(Canvas& canvas, const Box& box, char pixel) {
    for (int row = box.yFirst; row <= box.yLast; ++row) canvas.across(pixel, row, box.xFirst - 1, box.xLast + 1);
}

// The one-pixel outline around the eye; the inside keeps its pixels.
void frame(Canvas& canvas, const Box& box, char pixel) {
    const int top = box.yFirst - 1, bottom = box.yLast + 1, left = box.xFirst - 1, right = box.xLast + 1;
    canvas.across(pixel, top, left, right);
    canvas.across(pixel, bottom, left, right);
    for (int row = top; row <= bottom; ++row) {
        canvas.set(pixel, left, row);
        canvas.set(pixel, right, row);
    }
}

void bridge(Canvas& canvas, const EyeBoxes& eyes, char pixel) {
    canvas.across(pixel, eyes.left.yFirst, eyes.left.xLast + 2, eyes.right.xFirst - 2);
}

void applyEyes(Canvas& canvas, Eyes eyewear, const EyeBoxes& eyes) {
    auto darkLenses = [&](char pixel) {
        lens(canvas, eyes.left, pixel);
        lens(canvas, eyes.right, pixel);
        bridge(canvas, eyes, pixel);
        canvas.set('P', eyes.left.xFirst - 1, eyes.left.yFirst);
        canvas.set('P', eyes.right.xFirst - 1, eyes.right.yFirst);
    };
    switch (eyewear) {
        case Eyes::Nothing:
            return;
        case Eyes::Glasses:
            frame(canvas, eyes.left, 'Z');
            frame(canvas, eyes.right, 'Z');
            bridge(canvas, eyes, 'Z');
            return;
        case Eyes::Shades:
            darkLenses('E');
            return;
        case Eyes::Hearts:
            darkLenses('K');
            return;
        case Eyes::ThreeD:
            lens(canvas, eyes.left, 'K');
            lens(canvas, eyes.right, 'L');
            bridge(canvas, eyes, 'P');
            return;
        case Eyes::Monocle:
            frame(canvas, eyes.right, 'W');
            canvas.set('W', eyes.right.xLast + 1, eyes.right.yLast + 2);
            canvas.set('W', eyes.right.xLast + 1, eyes.right.yLast + 3);
            return;
    }
}

void applyHat(Canvas& canvas, Hat hat, const Sprite::Head& head) {
    const int r = head.row, f = head.from, t = head.to, m = (head.from + head.to) / 2;
    switch (hat) {
        case Hat::Nothing:
            return;
        case Hat::Crown:
            canvas.across('W', r, f, t);
            canvas.set('W', f, r - 1);
            canvas.set('W', t, r - 1);
            if (t - f >= 5) {
                canvas.set('W', f + 2, r - 1);
                canvas.set('W', t - 2, r - 1);
            }
            return;
        case Hat::Tophat:
            canvas.across('Z', r - 1, f, t);
            canvas.across('K', r, f, t);
            if (const auto brim = canvas.span(r + 1)) canvas.across('Z', r + 1, brim->first - 1, brim->last + 1);
            return;
        case Hat::Partyhat:
            canvas.set('P', m, r - 1);
            canvas.across('W', r, m - 1, m + 1);
            for (int column = m - 2; column <= m + 2; ++column) canvas.set(column % 2 == 0 ? 'S' : 'W', column, r + 1);
            return;
        case Hat::Wizard:
            canvas.set('V', m, r - 1);
            canvas.across('V', r, m - 1, m + 1);
            canvas.across('V', r + 1, m - 2, m + 2);
            canvas.set('W', m, r + 1);
            return;
        case Hat::Cap: {
            const std::optional<Span> visorRow = canvas.span(r + 1);
            for (int row : {r, r + 1}) {
                if (const auto span = canvas.span(row)) canvas.across('S', row, span->first, span->last);
            }
            if (visorRow) {
                canvas.set('S', visorRow->last + 1, r + 1);
                canvas.set('S', visorRow->last + 2, r + 1);
            }
            return;
        }
        case Hat::Beanie:
            for (int row : {r, r + 1}) {
                const auto span = canvas.span(row);
                if (!span) continue;
                for (int column = span->first; column <= span->last; ++column) {
                    canvas.set((column + row) % 2 == 0 ? 'K' : 'P', column, row);
                }
            }
            canvas.set('P', m, r - 1);
            return;
        case Hat::Bow:
            canvas.set('K', t - 2, r - 1);
            canvas.set('P', t - 1, r - 1);
            canvas.set('K', t, r - 1);
            return;
        case Hat::Flower:
            canvas.set('P', t - 2, r - 1);
            canvas.set('W', t - 1, r - 1);
            canvas.set('P', t, r - 1);
            return;
        case Hat::Headphones:
            canvas.across('Z', r - 1, f - 1, t + 1);
            for (int row : {r, r + 1}) {
                if (const auto span = canvas.span(row)) {
                    canvas.set('Z', span->first - 1, row);
                    canvas.set('Z', span->last + 1, row);
                }
            }
            for (int row : {r + 2, r + 3}) {
                if (const auto span = canvas.span(row)) {
                    canvas.set('Z', span->first, row);
                    canvas.set('Z', span->last, row);
                }
            }
            return;
    }
}

}  // namespace

Sprite Sprite::dressed(const PipLook& look) const {
    if (look == PipLook{}) return *this;
    const std::optional<Head> found = head();
    if (!found) return *this;

    Sprite result = *this;
    Canvas canvas(result);
    applyForm(canvas, look.form, *found);
    applyPattern(canvas, look.pattern);
    const std::optional<EyeBoxes> eyes = eyesBelow(canvas, found->row);
    if (const std::optional<int> neck = neckRowBelow(canvas, found->row)) applyNeck(canvas, look.neck, *neck);
    if (eyes) applyEyes(canvas, look.eyes, *eyes);
    applyHat(canvas, look.hat, *found);
    return result;
}

}  // namespace nimbril::PixelArt
