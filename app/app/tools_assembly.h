#pragma once

#include <memory>

#include "app/tools/tool_services.h"

namespace nimbril {

class Cameras;
class DefaultsStore;
class ExtensionHost;
class MirrorCamera;
class Prompter;
class QRImageFolder;
class ToolRegistry;
class ToolSessions;

// The tools: the registry of built-in and extension tools, the sessions that run them, and the
// states that outlive their pages (the mirror's camera, the teleprompter's roll, the QR codes'
// folder).
struct ToolsAssembly {
    // `services` are the platform's faces for the tools; the rest is filled in here. Without
    // `cameras` the mirror's camera never starts.
    ToolsAssembly(ToolServices services, Cameras* cameras, DefaultsStore& settingsSuite, ExchangeRateStore& rates,
                  ExtensionHost& extensions);
    ~ToolsAssembly();
    ToolsAssembly(const ToolsAssembly&) = delete;
    ToolsAssembly& operator=(const ToolsAssembly&) = delete;

    // The panel closed: the camera goes, a roll pauses where it stands.
    void panelHidden();
    Cameras& cameras() { return platformCameras ? *platformCameras : *noCameras; }

    Cameras* platformCameras = nullptr;
    // The call tools' states, made before the tools and ended after them.
    std::unique_ptr<Cameras> noCameras;
    std::unique_ptr<MirrorCamera> mirrorCamera;
    std::unique_ptr<Prompter> prompter;
    std::shared_ptr<QRImageFolder> qrFolder;
    std::unique_ptr<ToolRegistry> registry;
    std::unique_ptr<ToolSessions> sessions;
};

}  // namespace nimbril
