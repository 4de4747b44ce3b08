#include "cli/payload.h"

#include "app/base/local_api.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/random.h>

#include "cli/text.h"

namespace nimbril::vesk {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kEllipsis = "\u2026";

// Whole numbers are written without a fraction, as integers.
Json numberJson(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
        return static_cast<std::int64_t>(number);
    return number;
}

Json valueJson(const Value& value) {
    switch (value.type) {
        case Value::Type::text:
            return Json{{"type", "text"}, {"value", value.text}};
        case Value::Type::duration:
            return Json{{"type", "duration"}, {"seconds", numberJson(value.number)}};
        case Value::Type::number:
            break;
    }
    return Json{{"type", "number"}, {"value", numberJson(value.number)}};
}

Json dataJson(const PayloadData& data) {
    if (const auto* session = std::get_if<SessionData>(&data)) {
        Json json{{"startedAt", formatTime(session->startedAt)}};
        if (session->endedAt) json["endedAt"] = formatTime(*session->endedAt);
        return json;
    }
    if (const auto* progress = std::get_if<ProgressData>(&data)) {
        Json json{{"fraction", progress->fraction ? Json(*progress->fraction) : Json(nullptr)}};
        if (!progress->step.empty()) json["step"] = progress->step;
        if (progress->startedAt) json["startedAt"] = formatTime(*progress->startedAt);
        return json;
    }
    return nullptr;
}

Json payloadJson(const Payload& p) {
    Json json;
    json["id"] = p.id;
    json["title"] = p.title;
    if (!p.subtitle.empty()) json["subtitle"] = p.subtitle;
    if (!p.icon.empty()) json["icon"] = p.icon;
    if (!p.state.empty()) json["state"] = p.state;
    json["layout"] = p.layout;
    json["data"] = dataJson(p.data);
    if (!p.facts.empty()) {
        Json facts = Json::array();
        for (const auto& fact : p.facts) {
            facts.push_back(Json{{"label", fact.label}, {"value", valueJson(fact.value)}});
        }
        json["facts"] = std::move(facts);
    }
    if (!p.actions.empty()) {
        Json actions = Json::array();
        for (const auto& action : p.actions) {
            Json a{{"id", action.id}, {"label", action.label}};
            if (!action.role.empty()) a["role"] = action.role;
            if (!action.input.empty()) a["input"] = action.input;
            if (!action.placeholder.empty()) a["placeholder"] = action.placeholder;
            actions.push_back(std::move(a));
        }
        json["actions"] = std::move(actions);
    }
    if (p.staleAfter) json["staleAfter"] = formatTime(*p.staleAfter);
    return json;
}

Result<std::string> encodeOnce(const Payload& payload) {
    try {
        // Text from a command line may hold invalid UTF-8; it is replaced, never refused.
        return payloadJson(payload).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return makeError(std::string("can't encode the card: ") + e.what());
    }
}

// Removes trailing white space and the given trailing characters, repeatedly.
std::string trimEnd(std::string text, std::u32string_view alsoDrop) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t pos = start;
        const char32_t cp = decodeUtf8(text, pos);
        if (cp == kInvalidCodePoint || (!isWhiteSpace(cp) && alsoDrop.find(cp) == std::u32string_view::npos)) break;
        text.resize(start);
    }
    return text;
}

// SHA-256 (FIPS 180-4), kept here so the tool starts without loading a crypto library.
std::array<unsigned char, 32> sha256(std::string_view message) {
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto rotr = [](std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };

    std::string padded(message);
    const std::uint64_t bits = static_cast<std::uint64_t>(message.size()) * 8;
    padded += static_cast<char>(0x80);
    while (padded.size() % 64 != 56) padded += '\0';
    for (int i = 7; i >= 0; --i) padded += static_cast<char>((bits >> (i * 8)) & 0xFF);

    for (std::size_t chunk = 0; chunk < padded.size(); chunk += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            const auto* p =
                reinterpret_cast<const unsigned char*>(padded.data() + chunk + 4 * static_cast<std::size_t>(i));
            w[i] = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
            const std::uint32_t choice = (e & f) ^ (~e & g);
            const std::uint32_t t1 = hh + s1 + choice + k[i] + w[i];
            const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
            const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            const std::uint32_t t2 = s0 + majority;
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
    }
    std::array<unsigned char, 32> digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[static_cast<std::size_t>(i * 4 + j)] = static_cast<unsigned char>(h[i] >> (24 - 8 * j));
    return digest;
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const auto found = text.find(from, pos);
        if (found == std::string_view::npos) break;
        out.append(text.substr(pos, found - pos));
        out.append(to);
        pos = found + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

Result<std::string> encode(const Payload& original) {
    auto encoded = encodeOnce(original);
    Payload payload = original;
    std::size_t limit = 60;
    while (encoded && encoded->size() > local_api::kPayloadLimitBytes && limit >= 10) {
        payload.title = clip(payload.title, limit);
        payload.subtitle = clip(payload.subtitle, limit);
        if (auto* progress = std::get_if<ProgressData>(&payload.data)) progress->step = clip(progress->step, limit);
        limit /= 2;
        for (auto& action : payload.actions) action.label = clip(action.label, limit);
        payload.facts.clear();
        encoded = encodeOnce(payload);
    }
    return encoded;
}

std::string clip(std::string_view text, std::size_t limit) {
    std::string collapsed = collapseSpace(text);
    if (codePointCount(collapsed) <= limit) return collapsed;
    if (limit == 0) return {};
    std::string cut = trimEnd(std::string(codePointPrefix(collapsed, limit - 1)), U"");
    return cut + std::string(kEllipsis);
}

std::string askLine(std::string_view question, std::string_view code) {
    std::string text = clip(replaceAll(question, "`", ""), 80);
    text = trimEnd(std::move(text), U".:;,!?\u2026");
    if (!text.empty()) text += "?";

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= code.size()) {
        auto end = code.find('\n', start);
        if (end == std::string_view::npos) end = code.size();
        std::string_view line = code.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::string trimmed = std::string(trimmedWhiteSpace(line)); !trimmed.empty())
            lines.push_back(std::move(trimmed));
        start = end + 1;
    }
    if (lines.empty()) return text;

    std::string first = clip(replaceAll(lines.front(), "`", "\u02CB"), 70);
    if (lines.size() > 1 && !first.ends_with(kEllipsis)) first += " \u2026";
    std::string quoted = "`" + first + "`";
    return text.empty() ? quoted : text + " " + quoted;
}

std::string shortHash(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        joined += part;
        joined += '\0';
    }
    return hex(sha256(joined).data(), 4);
}

std::string randomHex() {
    unsigned char bytes[4] = {};
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (n > 0) filled += static_cast<std::size_t>(n);
    }
    return hex(bytes, sizeof bytes);
}

std::string folderName(std::string_view folder, const std::optional<std::string>& home) {
    const auto clean = [](std::string_view path) {
        std::vector<std::string_view> parts;
        const bool absolute = !path.empty() && path.front() == '/';
        std::size_t start = 0;
        while (start <= path.size()) {
            auto end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view part = path.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty() && parts.back() != "..")
                    parts.pop_back();
                else if (!absolute)
                    parts.push_back(part);
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        std::string out = absolute ? "/" : "";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i) out += '/';
            out += parts[i];
        }
        return out.empty() ? std::string(".") : out;
    };
    if (home && !home->empty() && clean(folder) == clean(*home)) return "~";
    std::string_view trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    const auto slash = trimmed.find_last_of('/');
    std::string_view last = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
    if (last.empty() || last == ".") return std::string(folder);
    return std::string(last);
}

Value durationValue(std::chrono::duration<double> duration) {
    double seconds = std::round(duration.count());
    if (!std::isfinite(seconds)) seconds = 0;
    return Value::ofSeconds(seconds);
}

std::string formatTime(Time time) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int millis = static_cast<int>(ms - static_cast<std::int64_t>(seconds) * 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buffer;
}

}  // namespace nimbril::vesk
