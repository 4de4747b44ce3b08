#include "app/sources/builtins/nowplaying/now_playing_parser.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/base/file_url.h"
#include "app/base/text_trim.h"

namespace nimbril::NowPlayingParser {
namespace {

// A key of the line: absent or null leaves `out` empty; a value of the wrong type rejects the line.
bool readText(const nlohmann::json& object, const char* key, std::optional<std::string>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

bool readNumber(const nlohmann::json& object, const char* key, std::optional<double>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_number()) return false;
    out = found->get<double>();
    return true;
}

bool readInteger(const nlohmann::json& object, const char* key, std::optional<std::int64_t>& out) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return true;
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        out = found->get<std::int64_t>();
        return true;
    }
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    // 1.0 is integral; a fraction or a value outside the 64-bit range is not.
    if (found->is_number_float()) {
        const double value = found->get<double>();
        if (!std::isfinite(value) || std::trunc(value) != value || value < -9.2e18 || value > 9.2e18) return false;
        out = static_cast<std::int64_t>(value);
        return true;
    }
    return false;
}

std::optional<std::string> trimmed(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const std::string_view text = trimmedWhiteSpace(*value);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> firstText(const nlohmann::json& object, const char* key, const char* fallback) {
    if (auto value = text(member(object, key))) return value;
    return text(member(object, fallback));
}

std::optional<double> milliseconds(const nlohmann::json* value) {
    const auto amount = number(value);
    if (!amount || *amount <= 0) return std::nullopt;
    return *amount / 1000;
}

// What both players' notifications share; `title` is already read.
std::optional<NowPlayingEvent> playerTrack(const nlohmann::json& userInfo, std::optional<std::string> title,
                                           NowPlayingTrack::Origin origin) {
    if (!title) return std::nullopt;
    NowPlayingTrack track;
    track.title = std::move(*title);
    track.artist = firstText(userInfo, "Artist", "Album Artist");
    track.album = text(member(userInfo, "Album"));
    track.isPlaying = userInfo.at("Player State").get<std::string>() == "Playing";
    track.origin = origin;
    return NowPlayingEvent::playing(std::move(track));
}

// The player's state when it is text; none (the notification tells nothing) otherwise.
std::optional<std::string> playerState(const nlohmann::json& userInfo) {
    if (!userInfo.is_object()) return std::nullopt;
    const nlohmann::json* state = member(userInfo, "Player State");
    if (!state || !state->is_string()) return std::nullopt;
    return state->get<std::string>();
}

}  // namespace

std::optional<HelperLine> HelperLine::decode(std::string_view line) {
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto event = json.find("event");
    if (event == json.end() || !event->is_string()) return std::nullopt;
    HelperLine decoded;
    decoded.event = event->get<std::string>();
    const bool ok = readInteger(json, "state", decoded.state) && readText(json, "title", decoded.title) &&
                    readText(json, "artist", decoded.artist) && readText(json, "album", decoded.album) &&
                    readNumber(json, "rate", decoded.rate) && readNumber(json, "duration", decoded.duration) &&
                    readNumber(json, "elapsed", decoded.elapsed) && readNumber(json, "elapsedAt", decoded.elapsedAt) &&
                    readText(json, "bundleID", decoded.bundleID) && readText(json, "app", decoded.app) &&
                    readText(json, "artwork", decoded.artwork) && readText(json, "reason", decoded.reason) &&
                    readText(json, "player", decoded.player);
    if (!ok) return std::nullopt;
    return decoded;
}

std::optional<NowPlayingEvent> helperLine(std::string_view text) {
    const auto line = HelperLine::decode(text);
    if (!line) return std::nullopt;
    if (line->event == "none") return NowPlayingEvent::stopped();
    if (line->event == "unavailable") return NowPlayingEvent::unavailable(line->reason.value_or("Unknown"));
    if (line->event != "nowPlaying") return std::nullopt;
    if (line->state == 3) return NowPlayingEvent::stopped();

    NowPlayingTrack track;
    track.app = trimmed(line->app);
    auto title = trimmed(line->title);
    if (!title) title = track.app;
    if (!title) return NowPlayingEvent::stopped();
    track.title = std::move(*title);
    track.artist = trimmed(line->artist);
    track.album = trimmed(line->album);
    track.bundleID = trimmed(line->bundleID);
    track.player = trimmed(line->player);
    track.isPlaying = line->state == 1;
    if (line->duration && std::isfinite(*line->duration) && *line->duration > 0) track.duration = line->duration;
    if (line->elapsed && std::isfinite(*line->elapsed) && *line->elapsed >= 0) track.elapsed = line->elapsed;
    if (line->elapsedAt && std::isfinite(*line->elapsedAt)) track.elapsedAt = *line->elapsedAt + kSecondsFrom1970To2001;
    if (const auto artwork = trimmed(line->artwork)) track.artwork = fileAddressOf(*artwork);
    track.origin = NowPlayingTrack::Origin::mediaRemote;
    return NowPlayingEvent::playing(std::move(track));
}

std::optional<NowPlayingEvent> music(const nlohmann::json& userInfo, double) {
    const auto state = playerState(userInfo);
    if (!state) return std::nullopt;
    if (*state == "Stopped") return NowPlayingEvent::stopped();
    auto event = playerTrack(userInfo, firstText(userInfo, "Name", "Stream Title"), NowPlayingTrack::Origin::music);
    if (!event) return std::nullopt;
    NowPlayingTrack& track = *event->track;
    track.duration = milliseconds(member(userInfo, "Total Time"));
    track.app = "Music";
    track.bundleID = "com.apple.Music";
    return event;
}

std::optional<NowPlayingEvent> spotify(const nlohmann::json& userInfo, double receivedAt) {
    const auto state = playerState(userInfo);
    if (!state) return std::nullopt;
    if (*state == "Stopped") return NowPlayingEvent::stopped();
    auto event = playerTrack(userInfo, text(member(userInfo, "Name")), NowPlayingTrack::Origin::spotify);
    if (!event) return std::nullopt;
    NowPlayingTrack& track = *event->track;
    track.elapsed = number(member(userInfo, "Playback Position"));
    if (track.elapsed) track.elapsedAt = receivedAt;
    track.duration = milliseconds(member(userInfo, "Duration"));
    track.app = "Spotify";
    track.bundleID = "com.spotify.client";
    return event;
}

std::optional<std::string> text(const nlohmann::json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return trimmed(value->get<std::string>());
}

std::optional<double> number(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const double amount = value->get<double>();
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    return amount;
}

}  // namespace nimbril::NowPlayingParser
