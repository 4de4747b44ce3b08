#include "app/tools/video/ffmpeg_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/base/whole_number.h"

namespace nimbril::FfmpegArguments {
namespace {

std::string fileArgument(const std::filesystem::path& file) { return "file:" + file.string(); }

// Quiet, progress as key=value lines every quarter second on standard output, never asking.
std::vector<std::string> start(const std::filesystem::path& source) {
    return {"-nostdin", "-hide_banner",  "-loglevel", "error", "-nostats",          "-progress",
            "pipe:1",   "-stats_period", "0.25",      "-i",    fileArgument(source)};
}

std::vector<std::string> finish(std::vector<std::string> arguments, const char* format,
                                const std::filesystem::path& output) {
    // The output is the tool's own temporary file, made empty just before: -y lets ffmpeg write it.
    for (const char* argument : {"-f", format, "-y"}) arguments.emplace_back(argument);
    arguments.push_back(fileArgument(output));
    return arguments;
}

void append(std::vector<std::string>& to, std::initializer_list<const char*> more) {
    for (const char* argument : more) to.emplace_back(argument);
}

// Never enlarged, the proportions kept, sides even as the encoders want them.
std::string fitWithin(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    return "scale=w='min(" + w + ",iw)':h='min(" + h +
           ",ih)':force_original_aspect_ratio=decrease:force_divisible_by=2";
}

}  // namespace

std::string seconds(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", std::isfinite(value) && value > 0 ? value : 0.0);
    std::string out(text);
    // snprintf follows the C locale's decimal point, which the application never changes; keep it
    // a point whatever happens.
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

std::vector<std::string> probe(const std::filesystem::path& file) {
    return {"-v", "error", "-of", "json", "-show_streams", "-show_format", "-i", fileArgument(file)};
}

std::vector<std::string> compress(VideoPreset preset, const std::filesystem::path& source,
                                  const std::filesystem::path& output) {
    std::vector<std::string> arguments = start(source);
    append(arguments, {"-map", "0:v:0", "-map", "0:a:0?", "-map_metadata", "0"});
    switch (preset) {
        case VideoPreset::smaller:
            arguments.push_back("-vf");
            arguments.push_back(fitWithin(1920, 1080));
            append(arguments, {"-c:v", "libx265", "-crf", "28", "-preset", "medium", "-tag:v", "hvc1", "-pix_fmt",
                               "yuv420p", "-c:a", "aac", "-b:a", "128k"});
            break;
        case VideoPreset::smallest:
            arguments.push_back("-vf");
            arguments.push_back(fitWithin(1280, 720));
            append(arguments, {"-c:v", "libx264", "-crf", "26", "-preset", "medium", "-pix_fmt", "yuv420p", "-c:a",
                               "aac", "-b:a", "96k"});
            break;
        case VideoPreset::shareable:
            arguments.push_back("-vf");
            arguments.push_back(fitWithin(1920, 1080));
            append(arguments, {"-c:v", "libx264", "-crf", "23", "-preset", "medium", "-pix_fmt", "yuv420p", "-c:a",
                               "aac", "-b:a", "128k"});
            break;
    }
    append(arguments, {"-movflags", "+faststart"});
    return finish(std::move(arguments), "mp4", output);
}

std::vector<std::string> copyToMp4(const std::filesystem::path& source, const std::filesystem::path& output) {
    std::vector<std::string> arguments = start(source);
    append(arguments, {"-map", "0:v", "-map", "0:a?", "-c", "copy", "-map_metadata", "0", "-movflags", "+faststart"});
    return finish(std::move(arguments), "mp4", output);
}

std::vector<std::string> reencodeToMp4(const std::filesystem::path& source, const std::filesystem::path& output) {
    std::vector<std::string> arguments = start(source);
    append(arguments, {"-map",    "0:v:0", "-map", "0:a:0?",  "-map_metadata", "0",         "-c:v",
                       "libx264", "-crf",  "18",   "-preset", "slow",          "-pix_fmt",  "yuv420p",
                       "-c:a",    "aac",   "-b:a", "192k",    "-movflags",     "+faststart"});
    return finish(std::move(arguments), "mp4", output);
}

std::vector<std::string> audio(const std::filesystem::path& source, const std::filesystem::path& output) {
    std::vector<std::string> arguments = start(source);
    append(arguments, {"-map", "0:a:0", "-vn", "-map_metadata", "0", "-c:a", "aac", "-b:a", "192k"});
    return finish(std::move(arguments), "ipod", output);
}

std::vector<std::string> gif(const std::filesystem::path& source, const std::filesystem::path& output,
                             const GIFPlan& plan, std::int64_t fps) {
    std::vector<std::string> arguments = {"-nostdin",         "-hide_banner", "-loglevel",         "error", "-nostats",
                                          "-progress",        "pipe:1",       "-stats_period",     "0.25",  "-t",
                                          seconds(plan.span), "-i",           fileArgument(source)};
    const std::string filter = "fps=" + std::to_string(fps) + ",scale=" + std::to_string(plan.width) + ":" +
                               std::to_string(plan.height) +
                               ":flags=lanczos,split[a][b];[a]palettegen[p];[b][p]paletteuse";
    append(arguments, {"-map", "0:v:0", "-filter_complex"});
    arguments.push_back("[0:v:0]" + filter);
    append(arguments, {"-frames:v"});
    arguments.push_back(std::to_string(plan.frames));
    append(arguments, {"-loop", "0"});
    return finish(std::move(arguments), "gif", output);
}

std::optional<double> Progress::read(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "progress" && value == "end") return 1.0;
    const auto read = naturalNumber<std::int64_t>(value);
    if (!read) return std::nullopt;
    const std::int64_t number = *read;
    double share = 0;
    if (m_frames && key == "frame") {
        if (*m_frames < 1) return std::nullopt;
        share = double(number) / double(*m_frames);
    } else if (!m_frames && key == "out_time_us") {
        if (!(m_duration > 0)) return std::nullopt;
        share = double(number) / 1e6 / m_duration;
    } else {
        return std::nullopt;
    }
    return std::clamp(share, 0.0, 1.0);
}

}  // namespace nimbril::FfmpegArguments
