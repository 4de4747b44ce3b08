#include "app/render/components/digit_roll.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <unicode/uchar.h>

#include "app/base/utf8.h"

namespace nimbril {
namespace {

struct Character {
    char32_t code = 0;
    std::string text;
};

bool isDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)) != 0; }

// A character that may stand between two digits of one number: the decimal mark, or a grouping
// separator as locales write them (comma, full stop, apostrophes, the Arabic marks, spaces).
bool isSeparator(char32_t c, char32_t decimalMark) {
    return c == decimalMark || c == U',' || c == U'.' || c == U'\'' || c == U'\u2019' || c == U'\u066B' ||
           c == U'\u066C' || u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

bool isMinus(char32_t c) { return c == U'-' || c == U'\u2212' || c == U'\u2012' || c == U'\u2013'; }

std::vector<Character> characters(std::string_view text) {
    std::vector<Character> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(text, pos);
        if (c == kInvalidCodePoint)
            out.push_back({kReplacementCharacter, "\xEF\xBF\xBD"});
        else
            out.push_back({c, std::string(text.substr(start, pos - start))});
    }
    return out;
}

using Run = std::vector<Character>;

// A text as the literal before its first number, then each number with the literal after it.
struct Pieces {
    Run lead;
    std::vector<Run> numbers;
    std::vector<Run> literals;  // literals[i] follows numbers[i]
};

Pieces piecesOf(const std::vector<Character>& text, char32_t decimalMark) {
    Pieces pieces;
    Run* literal = &pieces.lead;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i].code)) {
            literal->push_back(text[i++]);
            continue;
        }
        Run number;
        while (i < text.size()) {
            if (isDigit(text[i].code)) {
                number.push_back(text[i++]);
            } else if (isSeparator(text[i].code, decimalMark) && i + 1 < text.size() && isDigit(text[i + 1].code)) {
                number.push_back(text[i++]);
            } else {
                break;
            }
        }
        pieces.numbers.push_back(std::move(number));
        pieces.literals.emplace_back();
        literal = &pieces.literals.back();
    }
    return pieces;
}

class Columns {
public:
    explicit Columns(ColumnMotion roll) : m_roll(roll) {}

    void pair(const Character* from, const Character* to) {
        RollColumn column{from ? from->text : std::string(), to ? to->text : std::string(), ColumnMotion::still};
        if (column.from != column.to)
            column.motion = (from && isDigit(from->code)) || (to && isDigit(to->code)) ? m_roll : ColumnMotion::fade;
        m_columns.push_back(std::move(column));
    }
    // Two runs that end at the same place (the part of a number before its decimal mark, the
    // literal just before a number): the shorter one is padded at its start.
    void alignEnds(const Run& from, const Run& to) {
        const std::size_t length = std::max(from.size(), to.size());
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t fromPad = length - from.size();
            const std::size_t toPad = length - to.size();
            pair(i >= fromPad ? &from[i - fromPad] : nullptr, i >= toPad ? &to[i - toPad] : nullptr);
        }
    }
    // Two runs that start at the same place: the shorter one is padded at its end.
    void alignStarts(const Run& from, const Run& to) {
        const std::size_t length = std::max(from.size(), to.size());
        for (std::size_t i = 0; i < length; ++i)
            pair(i < from.size() ? &from[i] : nullptr, i < to.size() ? &to[i] : nullptr);
    }
    std::vector<RollColumn> take() { return std::move(m_columns); }

private:
    ColumnMotion m_roll;
    std::vector<RollColumn> m_columns;
};

// A number's digits before its decimal mark, and the mark with what follows it.
std::pair<Run, Run> splitAtMark(const Run& number, char32_t decimalMark) {
    for (std::size_t i = 0; i < number.size(); ++i)
        if (number[i].code == decimalMark)
            return {Run(number.begin(), number.begin() + std::ptrdiff_t(i)), Run(number.begin() + std::ptrdiff_t(i), number.end())};
    return {number, {}};
}

// The value of a text's first number, its sign read from the literal before it.
std::optional<double> firstValue(const Pieces& pieces, char32_t decimalMark) {
    if (pieces.numbers.empty()) return std::nullopt;
    std::string plain;
    for (const Character& c : pieces.lead)
        if (isMinus(c.code)) plain = "-";
    for (const Character& c : pieces.numbers.front()) {
        if (isDigit(c.code))
            plain += char('0' + u_charDigitValue(static_cast<UChar32>(c.code)));
        else if (c.code == decimalMark)
            plain += '.';
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

Run joined(const Pieces& pieces, std::size_t fromNumber) {
    Run out;
    for (std::size_t i = fromNumber; i < pieces.numbers.size(); ++i) {
        if (i > fromNumber) out.insert(out.end(), pieces.numbers[i].begin(), pieces.numbers[i].end());
        out.insert(out.end(), pieces.literals[i].begin(), pieces.literals[i].end());
    }
    return out;
}

}  // namespace

std::vector<RollColumn> digitRoll(std::string_view from, std::string_view to, RollDirection direction,
                                  std::string_view decimalMarkText) {
    if (from == to) return {};
    std::size_t markPos = 0;
    const char32_t decimalMark = decimalMarkText.empty() ? U'.' : decodeUtf8OrReplacement(decimalMarkText, markPos);
    const Pieces before = piecesOf(characters(from), decimalMark);
    const Pieces after = piecesOf(characters(to), decimalMark);
    if (before.numbers.empty() || after.numbers.empty()) return {};

    bool down = direction == RollDirection::down;
    if (direction == RollDirection::fromTexts) {
        const auto old = firstValue(before, decimalMark);
        const auto now = firstValue(after, decimalMark);
        down = old && now && *now < *old;
    }
    Columns columns(down ? ColumnMotion::rollDown : ColumnMotion::rollUp);

    // The numbers both texts have, in order, with the literals between them; what follows the
    // last of them (a unit, or the rest of a text that has more numbers) starts where it starts.
    const std::size_t shared = std::min(before.numbers.size(), after.numbers.size());
    columns.alignEnds(before.lead, after.lead);
    for (std::size_t i = 0; i < shared; ++i) {
        const auto [oldWhole, oldFraction] = splitAtMark(before.numbers[i], decimalMark);
        const auto [newWhole, newFraction] = splitAtMark(after.numbers[i], decimalMark);
        columns.alignEnds(oldWhole, newWhole);
        columns.alignStarts(oldFraction, newFraction);
        if (i + 1 < shared) columns.alignStarts(before.literals[i], after.literals[i]);
    }
    columns.alignStarts(joined(before, shared - 1), joined(after, shared - 1));
    return columns.take();
}

}  // namespace nimbril
