#include "app/render/controls/thumbnail_makers.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>

#include "app/platform/images/image_codec.h"
#include "app/platform/process/process_runner.h"
#include "app/tools/pdf/pdf_processing.h"

namespace nimbril {

namespace {

std::optional<QImage> pngImage(std::string_view bytes) {
    QImage image;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG"))
        return std::nullopt;
    return image;
}

// A page is never drawn larger than this many pixels a point, however large the side asked.
constexpr double kLargestPageScale = 4;

}  // namespace

std::optional<QImage> qImageOf(const ImageCodec& codec, const DecodedImage& image) {
    const auto bytes = codec.encode(image, ImageEncoding{"png", std::nullopt, false, false}, {});
    if (!bytes.ok()) return std::nullopt;
    return pngImage(bytes.value());
}

FileThumbnails::Maker pdfPageMaker(const PdfEngine& engine, std::shared_ptr<const ImageCodec> codec) {
    return [&engine, codec = std::move(codec)](const std::filesystem::path& file, int pixels) -> std::optional<QImage> {
        if (!codec || pixels <= 0) return std::nullopt;
        const PdfProcessing processing(engine, *codec);
        const auto document = processing.open(file);
        if (!document.ok()) return std::nullopt;
        const auto page = document.value()->page(0);
        if (!page) return std::nullopt;
        const double longer = std::max(page->width, page->height);
        if (!(longer > 0)) return std::nullopt;
        const double scale = std::min(pixels / longer, kLargestPageScale);
        const auto rendered = processing.render(*document.value(), 0, scale);
        if (!rendered) return std::nullopt;
        return qImageOf(*codec, *rendered);
    };
}

std::vector<std::string> movieFrameArguments(const std::filesystem::path& movie, int pixels) {
    const std::string side = std::to_string(std::max(pixels, 1));
    return {"-nostdin",
            "-v",
            "error",
            "-ss",
            "0.5",
            "-i",
            movie.string(),
            "-frames:v",
            "1",
            "-vf",
            "scale=w='min(iw," + side + ")':h='min(ih," + side + ")':force_original_aspect_ratio=decrease",
            "-f",
            "image2pipe",
            "-vcodec",
            "png",
            "-"};
}

FileThumbnails::Maker movieFrameMaker(ProcessRunner& runner, QObject* runnerThread, std::filesystem::path ffmpeg) {
    return [&runner, runnerThread, ffmpeg = std::move(ffmpeg)](const std::filesystem::path& file,
                                                               int pixels) -> std::optional<QImage> {
        // A relative name could read as an option ("-i -x.mov"); thumbnails are of absolute paths.
        if (pixels <= 0 || !runnerThread || !file.is_absolute()) return std::nullopt;
        // Waiting on the runner's own thread would never see the end.
        if (QThread::currentThread() == runnerThread->thread()) return std::nullopt;
        ProcessRequest request;
        request.program = ffmpeg.string();
        request.arguments = movieFrameArguments(file, pixels);
        request.timeLimitSeconds = kMovieFrameTimeLimit;
        auto ended = std::make_shared<std::promise<ProcessOutcome>>();
        auto outcome = ended->get_future();
        QMetaObject::invokeMethod(
            runnerThread,
            [&runner, request = std::move(request), ended]() mutable {
                runner.start(std::move(request),
                             [ended](ProcessOutcome result) { ended->set_value(std::move(result)); });
            },
            Qt::QueuedConnection);
        // A little past the runner's own limit, in case its thread is stopping.
        const auto wait = std::chrono::duration<double>(kMovieFrameTimeLimit + 2);
        if (outcome.wait_for(wait) != std::future_status::ready) return std::nullopt;
        const ProcessOutcome result = outcome.get();
        if (result.kind != ProcessOutcome::Kind::exited || result.exitCode != 0) return std::nullopt;
        return pngImage(result.output);
    };
}

}  // namespace nimbril
