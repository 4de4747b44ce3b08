#include "cli/payload.h"

#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <cmath>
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

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Removes trailing white space and the given trailing characters, repeatedly.
std::string trimEnd(std::string text, std::u32string_view alsoDrop) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        std::size_t pos = start;
        const char32_t cp = decodeUtf8(text, pos);
        if (cp == kInvalidCodePoint || (!isUnicodeSpace(cp) && alsoDrop.find(cp) == std::u32string_view::npos))
            break;
        text.resize(start);
    }
    return text;
}

std::string trimBoth(std::string_view text) {
    std::string collapsedEnds = trimEnd(std::string(text), U"");
    std::size_t pos = 0;
    std::size_t start = 0;
    while (pos < collapsedEnds.size()) {
        start = pos;
        const char32_t cp = decodeUtf8(collapsedEnds, pos);
        if (cp == kInvalidCodePoint || !isUnicodeSpace(cp)) return collapsedEnds.substr(start);
    }
    return {};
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
    while (encoded && encoded->size() > kPayloadLimit && limit >= 10) {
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
        if (std::string trimmed = trimBoth(line); !trimmed.empty()) lines.push_back(std::move(trimmed));
        start = end + 1;
    }
    if (lines.empty()) return text;

    std::string first = clip(replaceAll(lines.front(), "`", "\u02CB"), 70);
    if (lines.size() > 1 && !endsWith(first, kEllipsis)) first += " \u2026";
    std::string quoted = "`" + first + "`";
    return text.empty() ? quoted : text + " " + quoted;
}

std::string shortHash(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) {
        joined += part;
        joined += '\0';
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
    return hex(digest, 4);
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
                if (!parts.empty() && parts.back() != "..") parts.pop_back();
                else if (!absolute) parts.push_back(part);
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
