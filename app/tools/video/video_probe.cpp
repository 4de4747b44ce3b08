#include "app/tools/video/video_probe.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/base/finite_decimal.h"

namespace nimbril {
namespace {

// A number that ffprobe writes as text ("12.345000") or as a number; none otherwise.
std::optional<double> numberIn(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_number()) return found->get<double>();
    if (!found->is_string()) return std::nullopt;
    return finiteDecimal(found->get_ref<const std::string&>());
}

std::int64_t sideIn(const nlohmann::json& stream, const char* key) {
    const std::optional<double> side = numberIn(stream, key);
    if (!side || *side < 0 || *side > 1e6) return 0;
    return static_cast<std::int64_t>(*side);
}

std::string textIn(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<VideoProbe> VideoProbe::fromJson(std::string_view json) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    VideoProbe probe;
    if (const auto streams = root.find("streams"); streams != root.end() && streams->is_array()) {
        for (const nlohmann::json& stream : *streams) {
            if (!stream.is_object()) continue;
            const std::string kind = textIn(stream, "codec_type");
            const auto disposition = stream.find("disposition");
            // Cover art is stored as a one-frame video stream; it is not the video.
            const bool picture = disposition != stream.end() && disposition->is_object() &&
                                 numberIn(*disposition, "attached_pic").value_or(0) == 1;
            if (kind == "audio") probe.hasAudio = true;
            if (kind != "video" || picture || probe.hasVideo) continue;
            probe.hasVideo = true;
            probe.width = sideIn(stream, "width");
            probe.height = sideIn(stream, "height");
            if (const auto tags = stream.find("tags"); tags != stream.end() && tags->is_object())
                probe.rotation = numberIn(*tags, "rotate").value_or(0);
            if (const auto sides = stream.find("side_data_list"); sides != stream.end() && sides->is_array())
                for (const nlohmann::json& side : *sides)
                    if (side.is_object())
                        if (const std::optional<double> rotation = numberIn(side, "rotation"))
                            probe.rotation = *rotation;
            if (!probe.duration) probe.duration = numberIn(stream, "duration").value_or(0);
        }
    }
    if (const auto format = root.find("format"); format != root.end() && format->is_object())
        if (const std::optional<double> duration = numberIn(*format, "duration"); duration && *duration > 0)
            probe.duration = *duration;
    if (!(probe.duration >= 0) || !std::isfinite(probe.duration)) probe.duration = 0;
    return probe;
}

}  // namespace nimbril
