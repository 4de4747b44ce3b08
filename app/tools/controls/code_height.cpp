#include "app/tools/controls/code_height.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

double codeHeight(std::string_view text, std::string_view placeholder, double width) {
    constexpr std::size_t maxRows = 8;
    // A width not yet measured (or nonsense) counts as the narrowest editor.
    const double perRowReal = std::isfinite(width) ? std::floor(width / 6.6) : 0;
    const std::size_t perRow = perRowReal > 20 ? static_cast<std::size_t>(std::min(perRowReal, 1e9)) : 20;
    const std::string_view measured = text.empty() ? placeholder : text;
    std::size_t rows = 0;
    std::size_t start = 0;
    while (rows < maxRows) {
        const std::size_t end = measured.find('\n', start);
        const std::size_t bytes = (end == std::string_view::npos ? measured.size() : end) - start;
        rows += std::max<std::size_t>(1, (bytes + perRow - 1) / perRow);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return static_cast<double>(std::min(rows, maxRows)) * 14 + 2;
}

}  // namespace nimbril
