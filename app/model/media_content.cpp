#include "app/model/media_content.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

std::optional<double> MediaContent::position(double now) const {
    if (!elapsed) return std::nullopt;
    if (!isPlaying || !elapsedAt) return elapsed;
    const double p = *elapsed + (now - *elapsedAt);
    if (duration && !(p < *duration)) return duration;
    return p;
}

bool operator==(const MediaContent& a, const MediaContent& b) {
    return equalField(a.title, b.title) && equalField(a.artist, b.artist) && equalField(a.album, b.album) &&
           equalField(a.artwork, b.artwork) && a.isPlaying == b.isPlaying && a.duration == b.duration &&
           a.elapsed == b.elapsed && a.elapsedAt == b.elapsedAt && equalField(a.app, b.app);
}

MediaContent readMediaContent(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    MediaContent c;
    c.title = r.requiredText(json, "title");
    c.artist = r.optionalText(json, "artist");
    c.album = r.optionalText(json, "album");
    c.artwork = r.optionalLink(json, "artwork");
    c.isPlaying = r.requiredBool(json, "isPlaying");
    c.duration = r.optionalReal(json, "duration");
    c.elapsed = r.optionalReal(json, "elapsed");
    c.elapsedAt = r.optionalDate(json, "elapsedAt");
    c.app = r.optionalText(json, "app");
    return c;
}

void writeMediaContent(JsonWriter& w, const MediaContent& c) {
    w.beginObject();
    if (c.album) w.key("album").text(*c.album);
    if (c.app) w.key("app").text(*c.app);
    if (c.artist) w.key("artist").text(*c.artist);
    if (c.artwork) w.key("artwork").text(*c.artwork);
    if (c.duration) w.key("duration").real(*c.duration);
    if (c.elapsed) w.key("elapsed").real(*c.elapsed);
    if (c.elapsedAt) w.key("elapsedAt").date(*c.elapsedAt);
    w.key("isPlaying").boolean(c.isPlaying);
    w.key("title").text(c.title);
    w.endObject();
}

}  // namespace nimbril
