#include "app/tools/pdf/pdf_pages.h"

#include <optional>
#include <vector>

#include "app/base/whole_number.h"

namespace nimbril {
namespace {

constexpr std::string_view kEnDash = "\u2013";
constexpr std::string_view kEmDash = "\u2014";

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The length of the white-space character (ASCII or Unicode) ending at `end`, or starting at
// `at`; 0 when there is none.
constexpr std::string_view kWideSpaces[] = {"\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
                                            "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a",
                                            "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};

bool asciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t spaceBefore(const std::string& text, std::size_t end) {
    if (end == 0) return 0;
    if (asciiSpace(text[end - 1])) return 1;
    for (std::string_view wide : kWideSpaces)
        if (end >= wide.size() && std::string_view(text).substr(end - wide.size(), wide.size()) == wide)
            return wide.size();
    return 0;
}

std::size_t spaceAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (asciiSpace(text[at])) return 1;
    for (std::string_view wide : kWideSpaces)
        if (std::string_view(text).substr(at, wide.size()) == wide) return wide.size();
    return 0;
}

// Dashes of both kinds become hyphens and the blanks around every hyphen go.
std::string normalised(std::string_view typed) {
    std::string text(typed);
    replaceAll(text, kEnDash, "-");
    replaceAll(text, kEmDash, "-");
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '-') {
            out += text[at++];
            continue;
        }
        while (std::size_t n = spaceBefore(out, out.size())) out.erase(out.size() - n);
        out += '-';
        ++at;
        while (std::size_t n = spaceAt(text, at)) at += n;
    }
    return out;
}

std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> found;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == ';' || c == ' ') {
            if (!current.empty()) found.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) found.push_back(std::move(current));
    return found;
}

// An optional sign, then ASCII digits only, within 64 bits.
std::optional<std::int64_t> integer(std::string_view text) { return wholeNumber<std::int64_t>(text); }

std::vector<std::string> pieces(const std::string& part) {
    std::vector<std::string> found(1);
    for (char c : part) {
        if (c == '-')
            found.emplace_back();
        else
            found.back() += c;
    }
    return found;
}

}  // namespace

std::string PageRangeError::sentence() const {
    switch (kind) {
        case Kind::malformed:
            return "\u201c" + part + "\u201d isn\u2019t a page or a range. Type pages like 1\u20133, 7.";
        case Kind::outOfRange:
            if (pageCount == 1) return "Page " + std::to_string(page) + " isn\u2019t there: this PDF has one page.";
            return "Page " + std::to_string(page) + " isn\u2019t there: pages go from 1 to " +
                   std::to_string(pageCount) + ".";
        case Kind::empty:
            break;
    }
    return "Type the pages you want, like 1\u20133, 7.";
}

namespace PdfPages {

Result<std::set<std::int64_t>, PageRangeError> parse(std::string_view text, std::int64_t pageCount) {
    const std::vector<std::string> typed = parts(normalised(text));
    if (typed.empty()) return PageRangeError::empty();
    std::set<std::int64_t> pages;
    for (const std::string& part : typed) {
        const std::vector<std::string> ends = pieces(part);
        std::int64_t lower = 0;
        std::int64_t upper = 0;
        if (ends.size() == 1) {
            const std::optional<std::int64_t> page = integer(ends[0]);
            if (!page) return PageRangeError::malformed(part);
            lower = upper = *page;
        } else if (ends.size() == 2) {
            const std::optional<std::int64_t> first = ends[0].empty() ? 1 : integer(ends[0]);
            const std::optional<std::int64_t> last = ends[1].empty() ? pageCount : integer(ends[1]);
            if (!first || !last || *last < *first) return PageRangeError::malformed(part);
            lower = *first;
            upper = *last;
        } else {
            return PageRangeError::malformed(part);
        }
        if (lower < 1 || lower > pageCount) return PageRangeError::outOfRange(lower, pageCount);
        if (upper < 1 || upper > pageCount) return PageRangeError::outOfRange(upper, pageCount);
        for (std::int64_t page = lower; page <= upper; ++page) pages.insert(page - 1);
    }
    return pages;
}

std::string describe(const std::set<std::int64_t>& pages) {
    std::string text;
    for (auto at = pages.begin(); at != pages.end();) {
        const std::int64_t first = *at;
        std::int64_t last = first;
        for (++at; at != pages.end() && *at == last + 1; ++at) last = *at;
        if (!text.empty()) text += ", ";
        text += std::to_string(first + 1);
        if (last != first) text += std::string(kEnDash) + std::to_string(last + 1);
    }
    return text;
}

}  // namespace PdfPages
}  // namespace nimbril
