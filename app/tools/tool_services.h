#pragma once

#include <memory>

#include "app/tools/tool_progress.h"

namespace nimbril {

class BackgroundWork;
class Clock;
class DefaultsStore;
class ExchangeRateStore;
class HttpClient;
class ImageCodec;
class Pasteboard;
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
    // The image library behind the image tool; none leaves it a placeholder.
    std::shared_ptr<const ImageCodec> images;
};

}  // namespace nimbril
