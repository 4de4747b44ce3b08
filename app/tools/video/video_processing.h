#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_report.h"
#include "app/tools/files/file_tool_error.h"
#include "app/tools/notch_tool.h"
#include "app/tools/video/gif_plan.h"
#include "app/tools/video/video_preset.h"

namespace nimbril {

class ChildProcessLauncher;
class ProcessRunner;
class Scheduler;

// One file's result: the file written with both sizes, or why the file was left alone (after =
// before), and a line for the report (GIFs only).
struct VideoOutcome {
    std::filesystem::path source;
    std::optional<std::filesystem::path> output;
    std::int64_t before = 0;
    std::int64_t after = 0;
    std::optional<FileReport::Skip> skip;
    std::optional<std::string> note;

    friend bool operator==(const VideoOutcome&, const VideoOutcome&) = default;
};

// Where the ffmpeg and ffprobe commands are.
struct VideoPrograms {
    std::filesystem::path ffmpeg;
    std::filesystem::path ffprobe;

    // Both from the PATH of `environment`; none unless both are there and can be run.
    static std::optional<VideoPrograms> find(const std::map<std::string, std::string>& environment);
};

// The video tool's work on one file at a time, through the ffprobe and ffmpeg commands: compress
// with a preset, make an MP4 (stream copy first), take out the sound, make a GIF of the start.
// Names, claims, skips, sizes, frame plans and errors are decided here. ffprobe runs through the
// process runner, ffmpeg as a child whose progress lines are read as they come; a cancel asks it
// to end and leaves nothing behind. Everything happens on the thread that calls (the main thread
// in the application); each operation answers once, through `done`.
class VideoProcessing {
public:
    using Done = std::function<void(Result<VideoOutcome, FileWorkError>)>;

    struct Ports {
        // ffprobe's runs and ffmpeg's children.
        ProcessRunner& probes;
        ChildProcessLauncher& encoders;
        VideoPrograms programs;
        // The waits with which a running ffmpeg also notices a cancel between its progress lines.
        Scheduler& scheduler;
    };

    explicit VideoProcessing(const Ports& ports);

    void compress(const std::filesystem::path& source, VideoPreset preset, const FileBatch::FileProgress& progress,
                  const ToolCancelToken& cancel, Done done) const;
    void convertToMP4(const std::filesystem::path& source, const FileBatch::FileProgress& progress,
                      const ToolCancelToken& cancel, Done done) const;
    void extractAudio(const std::filesystem::path& source, const FileBatch::FileProgress& progress,
                      const ToolCancelToken& cancel, Done done) const;
    void makeGIF(const std::filesystem::path& source, const GIFOptions& options,
                 const FileBatch::FileProgress& progress, const ToolCancelToken& cancel, Done done) const;

    // The movie types of the type table, all of which ffmpeg reads.
    static const std::vector<std::string>& movieTypes();

    static constexpr double kProbeSeconds = 30;
    static constexpr double kCancelPollSeconds = 0.1;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace nimbril
