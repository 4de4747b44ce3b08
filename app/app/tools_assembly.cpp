#include "app/app/tools_assembly.h"

#include <QCoreApplication>

#include "app/app/assembly_support.h"
#include "app/platform/camera/no_cameras.h"
#include "app/platform/log.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/extension_host.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {

ToolsAssembly::ToolsAssembly(ToolServices services, Cameras* cameras, DefaultsStore& settingsSuite,
                             ExchangeRateStore& rates, ExtensionHost& extensions)
    : platformCameras(cameras) {
    if (!cameras) {
        logInfo(kAppLogCategory, "The mirror has no camera: this run has no camera backend");
        noCameras = std::make_unique<NoCameras>(*services.scheduler);
    }
    mirrorCamera = std::make_unique<MirrorCamera>(this->cameras());
    prompter = std::make_unique<Prompter>(*services.clock);
    qrFolder = std::make_shared<QRImageFolder>(QRImageFolder::fromEnvironment());
    // Reports from worker threads reach the main thread through the event loop.
    MainThreadPost toMainThread = [](std::function<void()> work) {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    };
    Scheduler& scheduler = *services.scheduler;
    BackgroundWork* background = services.background;
    services.toMainThread = toMainThread;
    services.rates = &rates;
    services.secureRandom = secureRandomBytes;
    services.prompter = prompter.get();
    services.qrFolder = qrFolder;
    registry = std::make_unique<ToolRegistry>(BuiltinTools::make(services));
    sessions =
        std::make_unique<ToolSessions>(ToolSession::Services{scheduler, &settingsSuite, toMainThread, background});
    extensions.onToolsChange = [&tools = *registry](const std::vector<ExtensionTool>& extensionTools) {
        std::vector<std::shared_ptr<NotchTool>> runnable;
        for (const ExtensionTool& tool : extensionTools) runnable.push_back(std::make_shared<ExtensionTool>(tool));
        tools.setExtensionTools(std::move(runnable));
    };
}

ToolsAssembly::~ToolsAssembly() = default;

void ToolsAssembly::panelHidden() {
    mirrorCamera->release();
    if (!prompter->isRolling()) return;
    const std::shared_ptr<ToolSession> session = sessions->find(TeleprompterTool::declaration().id);
    const ToolValues values = session ? session->values() : ToolValues{};
    prompter->pause(TeleprompterTool::rate(TeleprompterTool::speed(values), TeleprompterTool::size(values)));
}

}  // namespace nimbril
