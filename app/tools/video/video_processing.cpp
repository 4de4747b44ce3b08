#include "app/tools/video/video_processing.h"

#include <cerrno>
#include <cstring>

#include "app/platform/files/claimed_output.h"
#include "app/platform/files/file_status.h"
#include "app/platform/process/child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/process_runner.h"
#include "app/platform/scheduler.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/uniform_types.h"
#include "app/tools/video/ffmpeg_arguments.h"
#include "app/tools/video/video_probe.h"

namespace nimbril {
namespace fs = std::filesystem;

struct VideoProcessing::Shared {
    ProcessRunner& probes;
    ChildProcessLauncher& encoders;
    VideoPrograms programs;
    Scheduler& scheduler;
};

namespace {

using Shared = VideoProcessing::Shared;
using Done = VideoProcessing::Done;

constexpr const char* kRefused = "Its format doesn\u2019t allow that.";
constexpr const char* kTooShort = "It\u2019s too short to make a GIF from.";
constexpr std::size_t kErrorTail = 4096;

// Why an ffmpeg run came to nothing.
struct EncodeFailure {
    enum class Kind { cancelled, notStarted, refused, failed };
    Kind kind = Kind::failed;
    std::optional<SystemError> system;
};

// The errno words ffmpeg writes for the failures a person can do something about.
std::optional<int> errnoIn(const std::string& words) {
    for (int code : {ENOSPC, EDQUOT, EROFS, EACCES, EPERM})
        if (words.find(std::strerror(code)) != std::string::npos) return code;
    return std::nullopt;
}

FileWorkError failureOf(const EncodeFailure& failure, const fs::path& source, const fs::path& output,
                        const std::optional<std::string>& advice) {
    switch (failure.kind) {
        case EncodeFailure::Kind::cancelled:
            return ToolError::cancelled();
        case EncodeFailure::Kind::notStarted:
            return FileToolError::exportFailed(source);
        case EncodeFailure::Kind::refused:
            return FileToolError::exportFailed(source, std::string(kRefused) + (advice ? " " + *advice : ""));
        case EncodeFailure::Kind::failed:
            break;
    }
    if (failure.system) return FileToolError::classify(*failure.system, source, output);
    return FileToolError::exportFailed(source);
}

// One ffmpeg run: its child, its progress and its answer. The child's handlers hold the run
// until it has exited.
struct EncodeRun {
    std::unique_ptr<ChildProcess> child;
    FfmpegArguments::Progress parser;
    FileBatch::FileProgress progress;
    ToolCancelToken cancel;
    std::unique_ptr<ScheduledTask> poll;
    std::string errors;
    bool wrote = false;
    bool stopping = false;
    std::function<void(Result<void, EncodeFailure>)> done;

    void checkCancel() {
        if (stopping || !cancel.isCancelled() || !child) return;
        stopping = true;
        child->requestTermination();
    }
    void schedulePoll() {
        if (!poll) return;
        poll->schedule(VideoProcessing::kCancelPollSeconds, [this] {
            checkCancel();
            if (!stopping) schedulePoll();
        });
    }
    void line(std::string_view text) {
        if (const std::optional<double> share = parser.read(text)) {
            if (*share > 0) wrote = true;
            if (progress) progress(*share);
        }
        checkCancel();
    }
};

void encode(const Shared& shared, std::vector<std::string> arguments, FfmpegArguments::Progress parser,
            const FileBatch::FileProgress& progress, const ToolCancelToken& cancel,
            std::function<void(Result<void, EncodeFailure>)> done) {
    if (cancel.isCancelled()) return done(EncodeFailure{EncodeFailure::Kind::cancelled, {}});
    auto run = std::make_shared<EncodeRun>(
        EncodeRun{nullptr, parser, progress, cancel, nullptr, {}, false, false, std::move(done)});
    ChildProcessRequest request;
    request.program = shared.programs.ffmpeg;
    request.arguments = std::move(arguments);
    request.environment = currentProcessEnvironment();
    request.input = ChildProcessRequest::Input::nullDevice;
    ChildProcessHandlers handlers;
    handlers.standardOutput = [run](std::string_view text) { run->line(text); };
    handlers.standardError = [run](std::string_view text) {
        run->errors.append(text);
        if (run->errors.size() > kErrorTail) run->errors.erase(0, run->errors.size() - kErrorTail);
        run->checkCancel();
    };
    handlers.exited = [run](int status) {
        const std::shared_ptr<EncodeRun> self = run;
        self->poll.reset();
        const std::unique_ptr<ChildProcess> child = std::move(self->child);
        auto answer = std::move(self->done);
        if (!answer) return;
        if (self->stopping || self->cancel.isCancelled())
            return answer(EncodeFailure{EncodeFailure::Kind::cancelled, {}});
        if (status == 0) return answer(Result<void, EncodeFailure>{});
        if (const std::optional<int> code = errnoIn(self->errors))
            return answer(EncodeFailure{EncodeFailure::Kind::failed, SystemError::posix(*code)});
        answer(EncodeFailure{self->wrote ? EncodeFailure::Kind::failed : EncodeFailure::Kind::refused, {}});
    };
    ChildLaunch launched = shared.encoders.launch(request, std::move(handlers));
    if (!launched.child) {
        auto answer = std::move(run->done);
        if (answer) answer(EncodeFailure{EncodeFailure::Kind::notStarted, {}});
        return;
    }
    // A child that exited during the launch has answered already.
    if (!run->done) return;
    run->child = std::move(launched.child);
    run->poll = std::make_unique<ScheduledTask>(shared.scheduler);
    run->schedulePoll();
}

void probe(const Shared& shared, const fs::path& file, std::function<void(std::optional<VideoProbe>)> done) {
    ProcessRequest request;
    request.program = shared.programs.ffprobe.string();
    request.arguments = FfmpegArguments::probe(file);
    request.timeLimitSeconds = VideoProcessing::kProbeSeconds;
    shared.probes.start(std::move(request), [done = std::move(done)](ProcessOutcome outcome) {
        if (outcome.kind != ProcessOutcome::Kind::exited || outcome.exitCode != 0) return done(std::nullopt);
        done(VideoProbe::fromJson(outcome.output));
    });
}

FileWorkError unreadableVideo(const fs::path& source) {
    return FileToolError::unreadable(source, FileNoun::Kind::video);
}

// Runs ffmpeg into a claimed output and hands on the output's name, or removes what it claimed.
void encodeInto(std::shared_ptr<Shared> shared, const fs::path& source, const fs::path& output,
                const std::function<std::vector<std::string>(const fs::path&)>& arguments,
                FfmpegArguments::Progress parser, const FileBatch::FileProgress& progress,
                const ToolCancelToken& cancel, std::optional<std::string> advice,
                std::function<void(Result<fs::path, FileWorkError>)> done) {
    // ffmpeg writes a temporary file beside the claimed name, renamed over the claim when done.
    Result<ClaimedOutput::Pending, SystemError> pending = ClaimedOutput::claimWithTemporary(output);
    if (!pending.ok()) return done(FileWorkError(pending.error()));
    encode(*shared, arguments(pending->temporary), parser, progress, cancel,
           [pending = *pending, source, advice, done](Result<void, EncodeFailure> encoded) {
               if (!encoded.ok()) {
                   ClaimedOutput::abandon(pending);
                   return done(failureOf(encoded.error(), source, pending.output, advice));
               }
               if (Result<void, SystemError> renamed = ClaimedOutput::settle(pending); !renamed.ok()) {
                   ClaimedOutput::abandon(pending);
                   return done(FileWorkError(FileToolError::classify(renamed.error(), source, pending.output)));
               }
               done(pending.output);
           });
}

VideoOutcome made(const fs::path& source, const fs::path& output) {
    return {source, output, FileOutputs::size(source), FileOutputs::size(output), std::nullopt, std::nullopt};
}

}  // namespace

std::optional<VideoPrograms> VideoPrograms::find(const std::map<std::string, std::string>& environment) {
    const auto path = environment.find("PATH");
    if (path == environment.end()) return std::nullopt;
    std::optional<fs::path> ffmpeg;
    std::optional<fs::path> ffprobe;
    std::size_t start = 0;
    while (start <= path->second.size()) {
        std::size_t end = path->second.find(':', start);
        if (end == std::string::npos) end = path->second.size();
        const fs::path folder = path->second.substr(start, end - start);
        if (folder.is_absolute()) {
            if (!ffmpeg && isExecutableFile(folder / "ffmpeg")) ffmpeg = folder / "ffmpeg";
            if (!ffprobe && isExecutableFile(folder / "ffprobe")) ffprobe = folder / "ffprobe";
        }
        start = end + 1;
    }
    if (!ffmpeg || !ffprobe) return std::nullopt;
    return VideoPrograms{*ffmpeg, *ffprobe};
}

VideoProcessing::VideoProcessing(const Ports& ports)
    : m_shared(std::make_shared<Shared>(Shared{.probes = ports.probes,
                                               .encoders = ports.encoders,
                                               .programs = ports.programs,
                                               .scheduler = ports.scheduler})) {}

const std::vector<std::string>& VideoProcessing::movieTypes() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> found;
        for (const char* type : {"public.mpeg-4", "com.apple.quicktime-movie", "com.apple.m4v-video", "public.avi",
                                 "public.mpeg", "org.matroska.mkv", "org.webmproject.webm"})
            if (UniformTypes::isKnown(type) && UniformTypes::conforms(type, "public.movie")) found.emplace_back(type);
        return found;
    }();
    return types;
}

void VideoProcessing::compress(const fs::path& source, VideoPreset preset, const FileBatch::FileProgress& progress,
                               const ToolCancelToken& cancel, Done done) const {
    if (!FileOutputs::itemExists(source)) return done(FileWorkError(FileToolError::missing(source)));
    probe(*m_shared, source,
          [shared = m_shared, source, preset, progress, cancel, done](std::optional<VideoProbe> found) {
              if (cancel.isCancelled()) return done(FileWorkError(ToolError::cancelled()));
              if (!found || !found->hasVideo) return done(unreadableVideo(source));
              encodeInto(
                  shared, source, FileOutputs::file(source, "compressed", "mp4"),
                  [&](const fs::path& into) { return FfmpegArguments::compress(preset, source, into); },
                  FfmpegArguments::Progress(found->duration, std::nullopt), progress, cancel, "Try another preset.",
                  [source, preset, done](Result<fs::path, FileWorkError> output) {
                      if (!output.ok()) return done(output.error());
                      VideoOutcome outcome = made(source, *output);
                      if (preset != VideoPreset::shareable && outcome.after >= outcome.before) {
                          FileOutputs::discard(*output);
                          const std::string name = source.filename().string();
                          return done(VideoOutcome{
                              source, std::nullopt, outcome.before, outcome.before,
                              FileReport::Skip{
                                  source, "Already as small as it gets",
                                  "\u201c" + name + "\u201d is already as small as it gets, so nothing new was saved."},
                              std::nullopt});
                      }
                      done(std::move(outcome));
                  });
          });
}

void VideoProcessing::convertToMP4(const fs::path& source, const FileBatch::FileProgress& progress,
                                   const ToolCancelToken& cancel, Done done) const {
    const std::int64_t before = FileOutputs::size(source);
    const std::optional<std::string> type = UniformTypes::typeOfFile(source.filename().string());
    if (type && UniformTypes::conforms(*type, "public.mpeg-4"))
        return done(VideoOutcome{source, std::nullopt, before, before, FileReport::Skip::alreadyFormat(source, "MP4"),
                                 std::nullopt});
    if (!FileOutputs::itemExists(source)) return done(FileWorkError(FileToolError::missing(source)));
    probe(*m_shared, source, [shared = m_shared, source, progress, cancel, done](std::optional<VideoProbe> found) {
        if (cancel.isCancelled()) return done(FileWorkError(ToolError::cancelled()));
        if (!found || !found->hasVideo) return done(unreadableVideo(source));
        const fs::path output = FileOutputs::file(source, "converted", "mp4");
        const FfmpegArguments::Progress parser(found->duration, std::nullopt);
        encodeInto(
            shared, source, output, [&](const fs::path& into) { return FfmpegArguments::copyToMp4(source, into); },
            parser, progress, cancel, std::nullopt,
            [shared, source, output, parser, progress, cancel, done](Result<fs::path, FileWorkError> copied) {
                if (copied.ok()) return done(made(source, *copied));
                if (isCancellation(copied.error())) return done(copied.error());
                // Streams MP4 cannot hold as they are are encoded again, at high quality.
                encodeInto(
                    shared, source, output,
                    [&](const fs::path& into) { return FfmpegArguments::reencodeToMp4(source, into); }, parser,
                    progress, cancel, std::nullopt,
                    [source, done](Result<fs::path, FileWorkError> encoded) {
                        if (!encoded.ok()) return done(encoded.error());
                        done(made(source, *encoded));
                    });
            });
    });
}

void VideoProcessing::extractAudio(const fs::path& source, const FileBatch::FileProgress& progress,
                                   const ToolCancelToken& cancel, Done done) const {
    if (!FileOutputs::itemExists(source)) return done(FileWorkError(FileToolError::missing(source)));
    probe(*m_shared, source, [shared = m_shared, source, progress, cancel, done](std::optional<VideoProbe> found) {
        if (cancel.isCancelled()) return done(FileWorkError(ToolError::cancelled()));
        if (!found || !found->hasAudio) return done(FileWorkError(FileToolError::noAudio(source)));
        encodeInto(
            shared, source, FileOutputs::file(source, "audio", "m4a"),
            [&](const fs::path& into) { return FfmpegArguments::audio(source, into); },
            FfmpegArguments::Progress(found->duration, std::nullopt), progress, cancel, std::nullopt,
            [source, done](Result<fs::path, FileWorkError> output) {
                if (!output.ok()) return done(output.error());
                done(made(source, *output));
            });
    });
}

void VideoProcessing::makeGIF(const fs::path& source, const GIFOptions& options,
                              const FileBatch::FileProgress& progress, const ToolCancelToken& cancel, Done done) const {
    if (!FileOutputs::itemExists(source)) return done(FileWorkError(FileToolError::missing(source)));
    probe(*m_shared, source,
          [shared = m_shared, source, options, progress, cancel, done](std::optional<VideoProbe> found) {
              if (cancel.isCancelled()) return done(FileWorkError(ToolError::cancelled()));
              if (!found || !found->hasVideo) return done(unreadableVideo(source));
              const std::optional<GIFPlan> plan = GIFPlans::plan(*found, options);
              if (!plan) return done(FileWorkError(FileToolError::exportFailed(source, kTooShort)));
              encodeInto(
                  shared, source, FileOutputs::file(source, "animated", "gif"),
                  [&](const fs::path& into) { return FfmpegArguments::gif(source, into, *plan, options.fps); },
                  FfmpegArguments::Progress(plan->span, plan->frames), progress, cancel, std::nullopt,
                  [source, note = plan->note, done](Result<fs::path, FileWorkError> output) {
                      if (!output.ok()) return done(output.error());
                      VideoOutcome outcome = made(source, *output);
                      if (outcome.after < 1) {
                          FileOutputs::discard(*output);
                          return done(FileWorkError(FileToolError::exportFailed(source)));
                      }
                      outcome.note = note;
                      done(std::move(outcome));
                  });
          });
}

}  // namespace nimbril
