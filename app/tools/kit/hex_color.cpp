#include "app/tools/kit/hex_color.h"

#include <array>
#include <string>

#include "app/base/text_trim.h"

namespace nimbril {

namespace {

std::optional<int> digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

std::optional<HexColor> HexColor::fromHex(std::string_view text) {
    std::string digits(trimmedWhiteSpace(text));
    if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::array<double, 4> parts{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const auto high = digitValue(digits[i]);
        const auto low = digitValue(digits[i + 1]);
        if (!high || !low) return std::nullopt;
        parts[i / 2] = double(*high * 16 + *low) / 255.0;
    }
    return HexColor{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace nimbril
