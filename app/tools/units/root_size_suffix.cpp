#include "app/tools/units/root_size_suffix.h"

#include <vector>

#include "app/tools/kit/code_points.h"

namespace nimbril::UnitConversion {
namespace {

class BackwardScan {
public:
    explicit BackwardScan(std::string_view text) : m_points(codePoints(text)), m_at(m_points.size()) {}

    void skipSpace() {
        while (m_at > 0 && isUnicodeSpace(m_points[m_at - 1].value)) --m_at;
    }
    std::size_t skipDigits() {
        const std::size_t end = m_at;
        while (m_at > 0 && isDecimalDigit(m_points[m_at - 1].value)) --m_at;
        return end - m_at;
    }
    // The word just before, compared without regard to case; `word` is lower-case ASCII.
    bool word(std::u32string_view word) {
        if (m_at < word.size()) return false;
        const std::size_t start = m_at - word.size();
        for (std::size_t i = 0; i < word.size(); ++i)
            if (!sameLetter(m_points[start + i].value, word[i])) return false;
        m_at = start;
        return true;
    }
    bool before(char32_t c, std::size_t back = 1) const { return m_at >= back && m_points[m_at - back].value == c; }
    bool digitBefore(std::size_t back) const { return m_at >= back && isDecimalDigit(m_points[m_at - back].value); }
    void back(std::size_t count) { m_at -= count; }
    std::size_t at() const { return m_at; }
    std::size_t byteAt(std::size_t point, std::size_t size) const {
        return point < m_points.size() ? m_points[point].start : size;
    }

private:
    static bool sameLetter(char32_t typed, char32_t lower) {
        if (typed == lower) return true;
        if (typed >= U'A' && typed <= U'Z' && typed - U'A' + U'a' == lower) return true;
        // The long s folds to "s", as a case-blind comparison has it.
        return lower == U's' && typed == U'\u017F';
    }

    std::vector<CodePoint> m_points;
    std::size_t m_at;
};

}  // namespace

std::optional<RootSizeSuffix> rootSizeSuffix(std::string_view text) {
    BackwardScan scan(text);
    scan.skipSpace();
    // "px" is not optional once it is there: a number never ends in "x".
    scan.word(U"px");
    scan.skipSpace();
    const std::size_t numberEnd = scan.at();
    if (scan.skipDigits() == 0) return std::nullopt;
    if (scan.before(U'.') && scan.digitBefore(2)) {
        scan.back(1);
        scan.skipDigits();
    }
    const std::size_t numberStart = scan.at();
    scan.skipSpace();
    if (!scan.word(U"@") && !scan.word(U"at") && !scan.word(U"base")) return std::nullopt;
    scan.skipSpace();
    const std::size_t numberByte = scan.byteAt(numberStart, text.size());
    return RootSizeSuffix{scan.byteAt(scan.at(), text.size()),
                          text.substr(numberByte, scan.byteAt(numberEnd, text.size()) - numberByte)};
}

}  // namespace nimbril::UnitConversion
