#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "app/base/result.h"
#include "app/platform/random/secure_random.h"
#include "app/tools/tool_progress.h"

namespace nimbril {

class BackgroundWork;
class ChildProcessLauncher;
class Clock;
class ExchangeRates;
class HttpClient;
class ImageCodec;
class Pasteboard;
class PdfEngine;
class ProcessRunner;
class Prompter;
class QRCodec;
class QRImageFolder;
class Scheduler;

// What the built-in tools reach the system through, filled once by the composition root. Every
// one is there: where the run has none of a facility it holds that facility's stand-in
// (NoPasteboard, NoHttpClient, NoProcessRunner, ...), which answers as a desktop without it does.
// The maker hands it to each tool's pick, which takes what its tool uses into the tool's own
// `Ports`.
struct ToolServices {
    std::reference_wrapper<const Clock> clock;
    // The tools' own waits: a request's cancel, an encoder's.
    std::reference_wrapper<Scheduler> scheduler;
    std::reference_wrapper<BackgroundWork> background;
    // Reports from worker threads to the main thread; empty passes them on at once.
    MainThreadPost toMainThread;
    std::reference_wrapper<Pasteboard> pasteboard;
    std::reference_wrapper<HttpClient> web;
    // The day's euro reference rates.
    std::reference_wrapper<ExchangeRates> rates;
    // Short programs such as ffprobe, and long-running children such as the video tool's encoder.
    std::reference_wrapper<ProcessRunner> processes;
    std::reference_wrapper<ChildProcessLauncher> childProcesses;
    // Bytes from the system's secure random source, or why there are none.
    std::function<Result<std::string, RandomError>(std::size_t)> secureRandom = secureRandomBytes;
    // The teleprompter's rolling state, which outlives its form and the panel.
    std::reference_wrapper<Prompter> prompter;
    // The QR codec and the folder the QR tool writes its codes into.
    std::shared_ptr<const QRCodec> qrCodec;
    std::reference_wrapper<QRImageFolder> qrFolder;
    // The image library behind the image and PDF tools: like the platform's, none without it,
    // which leaves both tools out.
    std::shared_ptr<const ImageCodec> images;
    // The PDF library behind the PDF tool; its stand-in leaves the tool out.
    std::reference_wrapper<const PdfEngine> pdf;
};

}  // namespace nimbril
