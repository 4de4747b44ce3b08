#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// Why a typed page text cannot be read: a part that is neither a page nor a range (as it reads
// after dashes and the blanks around them were tidied), a page outside the document, or nothing
// typed at all.
struct PageRangeError {
    enum class Kind { malformed, outOfRange, empty };
    Kind kind = Kind::empty;
    std::string part;
    std::int64_t page = 0;
    std::int64_t pageCount = 0;

    static PageRangeError malformed(std::string part) { return {Kind::malformed, std::move(part), 0, 0}; }
    static PageRangeError outOfRange(std::int64_t page, std::int64_t pageCount) {
        return {Kind::outOfRange, {}, page, pageCount};
    }
    static PageRangeError empty() { return {}; }

    std::string sentence() const;

    friend bool operator==(const PageRangeError&, const PageRangeError&) = default;
};

namespace PdfPages {

// 0-based indexes of the pages a person typed, 1-based, as "1–3, 7", "2 – 4 ; 9", "-3", "5-" or
// "-" (every page); order and repeats do not matter; the first bad part ends the reading.
Result<std::set<std::int64_t>, PageRangeError> parse(std::string_view text, std::int64_t pageCount);

// The pages back as text: runs joined by an en dash, pieces by ", " ("1–3, 7"); empty for none.
std::string describe(const std::set<std::int64_t>& pages);

}  // namespace PdfPages
}  // namespace nimbril
