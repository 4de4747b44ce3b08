#include "app/tools/kit/color_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "app/base/ascii.h"
#include "app/base/finite_decimal.h"
#include "app/base/text_trim.h"
#include "app/tools/kit/color_math.h"
#include "app/tools/kit/css_named_colors.h"

namespace nimbril::ColorParser {

namespace {

using Unit = Token::Unit;

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isWordChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

std::vector<std::string_view> pieces(std::string_view text, bool splitAtComma) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isWhite(text[i]) || (splitAtComma && text[i] == ',')) {
            if (i > start) out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::optional<Token> token(std::string_view piece) {
    if (piece == "none") return Token{0, Unit::number};
    struct Angle {
        std::string_view suffix;
        double factor;
    };
    static constexpr Angle angles[] = {
        {"deg", 1}, {"grad", 0.9}, {"rad", 180 / std::numbers::pi}, {"turn", 360}, {"\xC2\xB0", 1}};
    for (const auto& angle : angles) {
        if (piece.ends_with(angle.suffix)) {
            const auto value = finiteDecimal(piece.substr(0, piece.size() - angle.suffix.size()));
            if (!value) return std::nullopt;
            return Token{*value * angle.factor, Unit::degrees};
        }
    }
    if (piece.ends_with('%')) {
        const auto value = finiteDecimal(piece.substr(0, piece.size() - 1));
        if (!value) return std::nullopt;
        return Token{*value, Unit::percent};
    }
    const auto value = finiteDecimal(piece);
    if (!value) return std::nullopt;
    return Token{*value, Unit::number};
}

std::optional<std::vector<Token>> tokens(std::string_view text) {
    std::vector<Token> out;
    for (auto piece : pieces(text, true)) {
        auto t = token(piece);
        if (!t) return std::nullopt;
        out.push_back(*t);
    }
    return out;
}

std::optional<std::string_view> declarationValue(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto name = text.substr(0, colon);
    if (name.empty()) return std::nullopt;
    for (char c : name)
        if (!isLetter(c) && !isDigit(c) && c != '-' && c != '_') return std::nullopt;
    const auto value = trimmedBlanks(text.substr(colon + 1));
    if (value.empty()) return std::nullopt;
    return value;
}

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double hueDegrees(double c0) { return std::fmod(std::fmod(c0, 360) + 360, 360); }

RGBColor fromHSL(double h, double s, double l, double alpha) {
    const double a = s * std::min(l, 1 - l);
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4), alpha};
}

RGBColor fromHSB(double h, double s, double v, double alpha) {
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 60, 6);
        return v - v * s * std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    return {f(5), f(3), f(1), alpha};
}

RGBColor fromOKLCH(double L, double C, double h, double alpha) {
    const double radians = h * std::numbers::pi / 180;
    return RGBColor::fromOKLab({L, C * std::cos(radians), C * std::sin(radians)}, alpha);
}

double okLightness(const Token& t) {
    const double L = (t.value <= 1 && t.unit != Unit::percent) ? t.value : t.value / 100;
    return clamp01(L);
}

double okAxis(const Token& t) { return t.unit == Unit::percent ? t.value / 100 * 0.4 : t.value; }

std::optional<RGBColor> parseFunction(std::string_view text) {
    const auto open = text.find('(');
    if (open == std::string_view::npos || !text.ends_with(')')) return std::nullopt;
    const auto name = trimmedBlanks(text.substr(0, open));
    if (open + 1 > text.size() - 1) return std::nullopt;
    std::string args(text.substr(open + 1, text.size() - 1 - (open + 1)));
    std::string space;
    if (name == "color") {
        const auto parts = pieces(args, false);
        if (parts.empty()) return std::nullopt;
        space = std::string(parts.front());
        std::string rest;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            if (i > 1) rest += ' ';
            rest += parts[i];
        }
        args = rest;
    }
    const auto slash = args.find('/');
    const std::string_view whole(args);
    auto channels = tokens(slash == std::string::npos ? whole : whole.substr(0, slash));
    if (!channels) return std::nullopt;
    std::optional<Token> alphaToken;
    if (slash != std::string::npos) {
        const auto alphaTokens = tokens(whole.substr(slash + 1));
        if (!alphaTokens || alphaTokens->size() != 1 || channels->size() != 3) return std::nullopt;
        alphaToken = alphaTokens->front();
    } else if (channels->size() == 4) {
        alphaToken = channels->back();
        channels->pop_back();
    }
    if (channels->size() != 3) return std::nullopt;
    double alpha = 1;
    if (alphaToken) alpha = alphaToken->unit == Unit::percent ? alphaToken->value / 100 : alphaToken->value;
    const Token& c0 = (*channels)[0];
    const Token& c1 = (*channels)[1];
    const Token& c2 = (*channels)[2];

    if (name == "rgb" || name == "rgba") {
        auto channel = [](const Token& t) { return t.unit == Unit::percent ? t.value / 100 : t.value / 255; };
        return RGBColor{channel(c0), channel(c1), channel(c2), alpha};
    }
    if (name == "hsl" || name == "hsla")
        return fromHSL(hueDegrees(c0.value), clamp01(c1.value / 100), clamp01(c2.value / 100), alpha);
    if (name == "hsb" || name == "hsba" || name == "hsv" || name == "hsva")
        return fromHSB(hueDegrees(c0.value), clamp01(c1.value / 100), clamp01(c2.value / 100), alpha);
    if (name == "oklch") {
        const double C = std::max(0.0, c1.unit == Unit::percent ? c1.value / 100 * 0.4 : c1.value);
        return fromOKLCH(okLightness(c0), C, c2.value, alpha);
    }
    if (name == "oklab") return RGBColor::fromOKLab({okLightness(c0), okAxis(c1), okAxis(c2)}, alpha);
    if (name == "color") {
        auto component = [](const Token& t) { return t.unit == Unit::percent ? t.value / 100 : t.value; };
        const double x = component(c0), y = component(c1), z = component(c2);
        if (space == "srgb") return RGBColor{x, y, z, alpha};
        if (space == "srgb-linear") {
            const auto encoded = ColorMath::encode({x, y, z});
            return RGBColor{encoded[0], encoded[1], encoded[2], alpha};
        }
        if (space == "display-p3") return RGBColor::fromDisplayP3(x, y, z, alpha);
    }
    return std::nullopt;
}

// A labelled number such as "green: 0.2": optional white space around ":", an optional "-", digits
// with an optional fraction and no exponent. Returns where the match ends.
std::optional<std::size_t> labelledNumber(const std::string& text, std::size_t pos, std::string_view label,
                                          double& value) {
    if (text.compare(pos, label.size(), label) != 0) return std::nullopt;
    std::size_t i = pos + label.size();
    while (i < text.size() && isWhite(text[i])) ++i;
    if (i >= text.size() || text[i] != ':') return std::nullopt;
    ++i;
    while (i < text.size() && isWhite(text[i])) ++i;
    const std::size_t start = i;
    if (i < text.size() && text[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    std::size_t end = i;
    if (i < text.size() && text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        end = i;
    }
    if (end == intStart) return std::nullopt;
    const auto read = finiteDecimal(std::string_view(text).substr(start, end - start));
    if (!read) return std::nullopt;
    value = *read;
    return end;
}

std::optional<RGBColor> hexLiteralInCode(const std::string& text) {
    for (std::size_t pos = text.find("0x"); pos != std::string::npos; pos = text.find("0x", pos + 1)) {
        std::size_t digits = 0;
        while (pos + 2 + digits < text.size() && digits < 8 && isHexDigit(text[pos + 2 + digits])) ++digits;
        for (std::size_t length : {std::size_t(8), std::size_t(6)}) {
            if (digits < length) continue;
            const std::size_t after = pos + 2 + length;
            if (after < text.size() && isWordChar(text[after])) continue;
            return parseHex(std::string_view(text).substr(pos, 2 + length));
        }
    }
    return std::nullopt;
}

std::optional<RGBColor> parseCode(std::string_view original) {
    const std::string text = asciiLowercased(original);
    if (text.find('(') == std::string::npos) return std::nullopt;
    static constexpr std::string_view labels[] = {"srgbred", "displayp3red", "red", "green",      "blue",      "white",
                                                  "alpha",   "opacity",      "hue", "saturation", "brightness"};
    std::map<std::string_view, double> stored;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::optional<std::size_t> end;
        for (auto label : labels) {
            double value = 0;
            end = labelledNumber(text, pos, label, value);
            if (end) {
                stored[label] = value;
                break;
            }
        }
        pos = end ? *end : pos + 1;
    }
    auto get = [&](std::string_view label) -> std::optional<double> {
        const auto it = stored.find(label);
        if (it == stored.end()) return std::nullopt;
        return it->second;
    };
    const double alpha = get("alpha").value_or(get("opacity").value_or(1));
    const bool displayP3 = text.find("displayp3") != std::string::npos;
    auto red = get("red");
    if (!red) red = get("srgbred");
    if (!red) red = get("displayp3red");
    if (red && get("green") && get("blue")) {
        if (displayP3) return RGBColor::fromDisplayP3(*red, *get("green"), *get("blue"), alpha);
        return RGBColor{*red, *get("green"), *get("blue"), alpha};
    }
    if (const auto white = get("white")) return RGBColor{*white, *white, *white, alpha};
    if (get("hue") && get("saturation") && get("brightness"))
        return fromHSB(*get("hue") * 360, *get("saturation"), *get("brightness"), alpha);
    return hexLiteralInCode(text);
}

std::optional<RGBColor> parseBareNumbers(std::string_view text) {
    const auto parts = pieces(text, true);
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    std::vector<double> values;
    for (auto piece : parts) {
        const auto value = finiteDecimal(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    const double scale = (values[0] > 1 || values[1] > 1 || values[2] > 1) ? 255 : 1;
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i] < 0 || values[i] > scale) return std::nullopt;
    double alpha = 1;
    if (values.size() == 4) alpha = clamp01(values[3] > 1 ? values[3] / 100 : values[3]);
    return RGBColor{values[0] / scale, values[1] / scale, values[2] / scale, alpha};
}

std::optional<RGBColor> read(std::string_view input) {
    std::string_view text = trimmedAsciiSpace(input);
    while (!text.empty() && (text.back() == ';' || text.back() == ',')) text.remove_suffix(1);
    text = trimmedBlanks(text);
    if (text.empty()) return std::nullopt;
    if (const auto value = declarationValue(text)) text = *value;
    const std::string lower = asciiLowercased(text);
    if (lower == "transparent") return RGBColor{0, 0, 0, 0};
    std::string name = lower;
    std::erase(name, ' ');
    const auto& names = CSSNamedColors::table();
    if (const auto it = names.find(name); it != names.end()) return parseHex(it->second);
    if (auto color = parseHex(lower)) return color;
    if (auto color = parseFunction(lower)) return color;
    if (auto color = parseCode(text)) return color;
    return parseBareNumbers(lower);
}

}  // namespace

std::optional<RGBColor> parseHex(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    else if (text.starts_with("0x"))
        text.remove_prefix(2);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), isHexDigit)) return std::nullopt;
    std::string digits;
    if (text.size() <= 4)
        for (char c : text) digits.append(2, c);
    else
        digits = text;
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    double alpha = 1;
    if (digits.size() == 8) {
        alpha = double(value & 0xFF) / 255;
        value >>= 8;
    }
    return RGBColor{double((value >> 16) & 0xFF) / 255, double((value >> 8) & 0xFF) / 255, double(value & 0xFF) / 255,
                    alpha};
}

std::optional<RGBColor> parse(std::string_view text) {
    auto color = read(text);
    if (!color || !color->isFinite()) return std::nullopt;
    // A channel so large that its linear value or its OKLab overflows cannot be shown or mapped.
    const OKLab lab = color->oklab();
    if (!std::isfinite(lab.L) || !std::isfinite(lab.a) || !std::isfinite(lab.b)) return std::nullopt;
    const auto p3 = color->displayP3();
    if (!std::all_of(p3.begin(), p3.end(), [](double v) { return std::isfinite(v); })) return std::nullopt;
    return color;
}

}  // namespace nimbril::ColorParser
