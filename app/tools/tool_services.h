#pragma once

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
    // Long-running children, such as the video tool's encoder.
    ChildProcessLauncher* childProcesses = nullptr;
    // The image library behind the image tool; none leaves it a placeholder.
    const ImageCodec* images = nullptr;
    // The PDF library behind the PDF tool, which also needs the image codec.
    const PdfEngine* pdf = nullptr;
};

}  // namespace nimbril
