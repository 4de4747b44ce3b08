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
class DefaultsStore;
class ExchangeRateStore;
class HttpClient;
class ImageCodec;
class Pasteboard;
class PdfEngine;
class ProcessRunner;
class Prompter;
class QRCodec;
class QRImageFolder;
class Scheduler;

// What the built-in tools reach the system through, filled once by the composition root. A
// pointer left null leaves the tools that need it answering that they cannot.
struct ToolServices {
    const Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;
    BackgroundWork* background = nullptr;
    MainThreadPost toMainThread;
    Pasteboard* pasteboard = nullptr;
    HttpClient* web = nullptr;
    ExchangeRateStore* rates = nullptr;
    ProcessRunner* processes = nullptr;
    // Bytes from the system's secure random source, or why there are none; empty uses that source.
    std::function<Result<std::string, RandomError>(std::size_t)> secureRandom;
    // The teleprompter's rolling state, which outlives its form and the panel.
    Prompter* prompter = nullptr;
    // The QR codec and the folder the QR tool writes its codes into.
    std::shared_ptr<const QRCodec> qrCodec;
    std::shared_ptr<QRImageFolder> qrFolder;
    // The image library behind the image tool; none leaves it a placeholder.
    std::shared_ptr<const ImageCodec> images;
    // Long-running children, such as the video tool's encoder.
    ChildProcessLauncher* childProcesses = nullptr;
    // The PDF library behind the PDF tool, which also needs the image codec.
    const PdfEngine* pdf = nullptr;
};

}  // namespace nimbril
