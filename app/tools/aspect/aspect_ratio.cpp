#include "app/tools/aspect/aspect_ratio.h"

#include <charconv>
#include <cmath>
#include <numeric>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include "app/base/ascii.h"
#include "app/base/finite_decimal.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/tools/kit/decimal_commas.h"

namespace nimbril::AspectRatio {
namespace {

bool isWhole(double x) { return std::floor(x) == x; }

double decimalScale(double width, double height) {
    if (isWhole(width) && isWhole(height)) return 1;
    if (isWhole(width * 10) && isWhole(height * 10)) return 10;
    if (!isWhole(width * 100)) return 1000;
    return isWhole(height * 100) ? 100 : 1000;
}

std::optional<double> aspectSide(std::string_view piece) {
    const std::optional<double> value = finiteDecimal(piece);
    if (!value || !(*value >= kSmallestSide) || !(*value <= kLargestSide)) return std::nullopt;
    return value;
}

bool splitsSides(char32_t c) { return c == U'x' || c == U'×' || c == U':' || c == U'/' || c == U'*'; }

std::vector<std::string> aspectPieces(std::string_view text) {
    std::vector<std::string> pieces{std::string()};
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        if (splitsSides(decodeUtf8(text, pos)))
            pieces.emplace_back();
        else
            pieces.back().append(text.substr(start, pos - start));
    }
    std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
    for (std::string& piece : pieces) piece = std::string(trimmedHorizontalSpace(piece));
    return pieces;
}

}  // namespace

const std::array<Named, 20> standard = {{
    {"1:1", "Square", 1},
    {"5:4", "Large-format photo", 1.25},
    {"4:3", "Standard (iPad, classic TV)", 4.0 / 3},
    {"3:2", "35 mm photo", 1.5},
    {"16:10", "Widescreen display", 1.6},
    {"φ", "Golden ratio", 1.618033988749895},
    {"16:9", "Widescreen video (HD, 4K)", 16.0 / 9},
    {"1.85:1", "Cinema, flat", 1.85},
    {"1.91:1", "Link preview (Open Graph)", 1.91},
    {"2:1", "Univisium", 2},
    {"21:9", "Ultrawide", 7.0 / 3},
    {"64:27", "Ultrawide, sold as 21:9", 64.0 / 27},
    {"2.39:1", "Anamorphic film, ultrawide display", 2.39},
    {"3:1", "Banner (X, LinkedIn)", 3},
    {"32:9", "Super ultrawide", 32.0 / 9},
    {"4:5", "Portrait post (Instagram)", 0.8},
    {"3:4", "Portrait (iPad)", 0.75},
    {"2:3", "Portrait photo", 2.0 / 3},
    {"9:16", "Vertical video (Stories, Reels, TikTok)", 0.5625},
    {"9:19.5", "iPhone screen", 9 / 19.5},
}};

const std::array<Preset, 35> presets = {{
    {"HD 720p", 1280, 720},
    {"Full HD 1080p", 1920, 1080},
    {"QHD 1440p", 2560, 1440},
    {"4K UHD", 3840, 2160},
    {"iMac 24″", 4480, 2520},
    {"Studio Display", 5120, 2880},
    {"Pro Display XDR", 6016, 3384},
    {"8K UHD", 7680, 4320},
    {"Stories, Reels, TikTok", 1080, 1920},
    {"VGA", 640, 480},
    {"XGA", 1024, 768},
    {"UXGA", 1600, 1200},
    {"iPad Pro 13″", 2064, 2752},
    {"iPad, portrait", 1536, 2048},
    {"WXGA", 1280, 800},
    {"WXGA+", 1440, 900},
    {"WUXGA", 1920, 1200},
    {"WQXGA", 2560, 1600},
    {"MacBook Air 13″", 2560, 1664},
    {"MacBook Air 15″", 2880, 1864},
    {"MacBook Pro 14″", 3024, 1964},
    {"MacBook Pro 16″", 3456, 2234},
    {"iPhone 16", 1179, 2556},
    {"iPhone 16 Pro", 1206, 2622},
    {"iPhone 16 Pro Max", 1320, 2868},
    {"Instagram post", 1080, 1080},
    {"App icon", 1024, 1024},
    {"Instagram portrait", 1080, 1350},
    {"Photo, 24 MP", 6000, 4000},
    {"Open Graph image", 1200, 630},
    {"X header", 1500, 500},
    {"Ultrawide WFHD", 2560, 1080},
    {"Ultrawide WQHD", 3440, 1440},
    {"Ultrawide 5K", 5120, 2160},
    {"Super ultrawide DQHD", 5120, 1440},
}};

std::pair<std::int64_t, std::int64_t> Size::reduced() const {
    const double scale = decimalScale(width, height);
    const auto w = std::int64_t(std::round(width * scale));
    const auto h = std::int64_t(std::round(height * scale));
    std::int64_t divisor = std::gcd(w < 0 ? -w : w, h < 0 ? -h : h);
    if (divisor < 1) divisor = 1;
    return {w / divisor, h / divisor};
}

std::optional<Reading> parse(std::string_view text) {
    std::string cleaned = asciiLowercased(UnitConversion::decimalCommas(text, icu::Locale("en_US")));
    for (std::size_t at; (at = cleaned.find("px")) != std::string::npos;) cleaned.erase(at, 2);
    std::erase(cleaned, ',');
    const std::vector<std::string> pieces = aspectPieces(cleaned);
    if (pieces.empty() || pieces.size() > 2) return std::nullopt;
    const auto first = aspectSide(pieces[0]);
    if (!first) return std::nullopt;
    if (pieces.size() == 1) return Reading{*first, std::nullopt};
    const auto second = aspectSide(pieces[1]);
    if (!second) return std::nullopt;
    return Reading{*first, *second};
}

std::optional<Named> named(double ratio) {
    const Named* nearest = nullptr;
    for (const Named& entry : standard)
        if (!nearest || std::fabs(entry.value - ratio) < std::fabs(nearest->value - ratio)) nearest = &entry;
    if (!nearest || !(std::fabs(nearest->value - ratio) / nearest->value <= 0.005)) return std::nullopt;
    return *nearest;
}

std::vector<Preset> presetsMatching(const Size& size) {
    const auto ratio = size.reduced();
    std::vector<Preset> out;
    for (const Preset& preset : presets) {
        const std::int64_t divisor = std::gcd(preset.width, preset.height);
        if (std::pair(preset.width / divisor, preset.height / divisor) == ratio) out.push_back(preset);
    }
    return out;
}

std::string side(double length) {
    const double tenths = std::round(length * 10) / 10;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString written = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                                           .grouping(UNUM_GROUPING_OFF)
                                           .precision(icu::number::Precision::minMaxFraction(0, 1))
                                           .formatDouble(tenths, status)
                                           .toString(status);
    std::string out;
    if (U_FAILURE(status)) return std::to_string(tenths);
    written.toUTF8String(out);
    return out;
}

std::string sizeText(double width, double height) { return side(width) + " × " + side(height); }

}  // namespace nimbril::AspectRatio
