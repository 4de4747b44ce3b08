#include "app/tools/currency/amount_pieces.h"

#include <array>
#include <vector>

#include "app/tools/kit/code_points.h"

namespace nimbril::CurrencyRates {
namespace {

class AmountScan {
public:
    explicit AmountScan(std::string_view text) : m_text(text), m_points(codePoints(text)) {
        m_spaceRunEnd.resize(m_points.size() + 1, m_points.size());
        for (std::size_t at = m_points.size(); at-- > 0;)
            m_spaceRunEnd[at] = isUnicodeSpace(m_points[at].value) ? m_spaceRunEnd[at + 1] : at;
        for (std::size_t at = 0; at < m_points.size(); ++at) {
            if (!digit(at)) continue;
            if (!m_firstDigit) m_firstDigit = at;
            m_lastDigit = at;
        }
    }

    std::optional<AmountPieces> pieces() {
        if (!m_firstDigit) return std::nullopt;
        const std::size_t first = *m_firstDigit;
        // The leading non-digits grow one by one, the shortest that lets the rest match winning;
        // for each, the blanks after them are taken greedily and given back one by one. A number
        // starts at the first digit or at most two before it ("-.5"), so only three starts are
        // ever tried, each read once.
        for (std::size_t prefixEnd = 0; prefixEnd <= first; ++prefixEnd) {
            const std::size_t blanksEnd = m_spaceRunEnd[prefixEnd];
            for (std::size_t back = 0; back < 3; ++back) {
                if (first < back) break;
                const std::size_t start = first - back;
                if (start > blanksEnd) continue;
                if (start < prefixEnd) break;
                if (const auto end = numberEndAt(start)) {
                    const std::size_t suffixStart = m_spaceRunEnd[*end];
                    return AmountPieces{bytes(0, prefixEnd), bytes(start, *end), bytes(suffixStart, m_points.size())};
                }
            }
        }
        return std::nullopt;
    }

private:
    bool digit(std::size_t at) const { return at < m_points.size() && isDecimalDigit(m_points[at].value); }
    bool is(std::size_t at, char32_t c) const { return at < m_points.size() && m_points[at].value == c; }

    std::size_t digitsFrom(std::size_t at) const {
        while (digit(at)) ++at;
        return at;
    }

    // Where the number that starts at `start` ends, when it takes in every digit of the text.
    std::optional<std::size_t> numberEndAt(std::size_t start) {
        const std::size_t slot = *m_firstDigit - start;
        if (!m_tried[slot]) {
            m_tried[slot] = true;
            m_ends[slot] = readNumber(start);
        }
        return m_ends[slot];
    }

    std::optional<std::size_t> readNumber(std::size_t start) const {
        const std::size_t afterSign = is(start, U'-') ? start + 1 : start;
        if (digit(afterSign)) {
            std::size_t end = afterSign + 1;
            while (digit(end) || is(end, U',')) ++end;
            if (is(end, U'.') && digit(end + 1)) end = digitsFrom(end + 1);
            if (end > m_lastDigit) return end;
        }
        if (is(afterSign, U'.') && digit(afterSign + 1)) {
            const std::size_t end = digitsFrom(afterSign + 1);
            if (end > m_lastDigit) return end;
        }
        return std::nullopt;
    }

    std::string bytes(std::size_t from, std::size_t to) const {
        if (from >= to) return {};
        const std::size_t start = m_points[from].start;
        return std::string(m_text.substr(start, m_points[to - 1].end - start));
    }

    std::string_view m_text;
    std::vector<CodePoint> m_points;
    std::vector<std::size_t> m_spaceRunEnd;  // the end of the run of white space from each place
    std::optional<std::size_t> m_firstDigit;
    std::size_t m_lastDigit = 0;
    std::array<bool, 3> m_tried{};
    std::array<std::optional<std::size_t>, 3> m_ends{};
};

}  // namespace

std::optional<AmountPieces> amountPieces(std::string_view text) { return AmountScan(text).pieces(); }

}  // namespace nimbril::CurrencyRates
