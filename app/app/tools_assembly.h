#pragma once

#include <memory>

namespace nimbril {

class BackgroundWork;
class Cameras;
class ChildProcessLauncher;
class Clock;
class DefaultsStore;
class ExchangeRateStore;
class HttpClient;
class ImageCodec;
class MirrorCamera;
class NoPasteboard;
class Pasteboard;
class PdfEngine;
class ProcessRunner;
class Prompter;
class QRImageFolder;
class Scheduler;
class ToolRegistry;
class ToolSessions;

// The tools: the registry of built-in and extension tools, the sessions that run them, and the
// states that outlive their pages (the mirror's camera, the teleprompter's roll, the QR codes'
// folder).
struct ToolsAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        BackgroundWork& background;
        // The desktop's clipboard; none without a desktop.
        Pasteboard* pasteboard = nullptr;
        HttpClient& web;
        ProcessRunner& processes;
        ChildProcessLauncher& childProcesses;
        // The image and PDF libraries; without the image codec the image and PDF tools stay
        // placeholders.
        std::shared_ptr<const ImageCodec> images;
        const PdfEngine& pdf;
        Cameras& cameras;
        // The settings the sessions keep their forms in, and the day's currency rates.
        DefaultsStore& settingsSuite;
        ExchangeRateStore& rates;
    };

    explicit ToolsAssembly(const Ports& ports);
    ~ToolsAssembly();
    ToolsAssembly(const ToolsAssembly&) = delete;
    ToolsAssembly& operator=(const ToolsAssembly&) = delete;

    // The panel closed: the camera goes, a roll pauses where it stands.
    void panelHidden();

    // What the tools copy into without the desktop's clipboard.
    std::unique_ptr<NoPasteboard> noDesktopPasteboard;
    // The call tools' states, made before the tools and ended after them.
    std::unique_ptr<MirrorCamera> mirrorCamera;
    std::unique_ptr<Prompter> prompter;
    std::shared_ptr<QRImageFolder> qrFolder;
    std::unique_ptr<ToolRegistry> registry;
    std::unique_ptr<ToolSessions> sessions;
};

}  // namespace nimbril
