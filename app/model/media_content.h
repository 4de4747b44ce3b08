#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// The media layout: what a player is playing, with a position measured at `elapsedAt`.
struct MediaContent {
    std::string title;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::string> artwork;
    bool isPlaying = false;
    std::optional<double> duration;
    std::optional<double> elapsed;
    std::optional<double> elapsedAt;
    std::optional<std::string> app;

    // The playback position in seconds at `now`, advancing while playing, never past the duration.
    std::optional<double> position(double now) const;

    friend bool operator==(const MediaContent& a, const MediaContent& b);
};

MediaContent readMediaContent(JsonReader& reader, const nlohmann::json& value);
void writeMediaContent(JsonWriter& writer, const MediaContent& content);

}  // namespace nimbril
