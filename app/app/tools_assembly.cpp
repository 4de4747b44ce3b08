#include "app/app/tools_assembly.h"

#include <QCoreApplication>

#include "app/platform/modules/module_loader.h"
#include "app/platform/pasteboard/no_pasteboard.h"
#include "app/platform/random/secure_random.h"
#include "app/tools/qr/lazy_qr_codec.h"
#include "app/tools/tool_services.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {

ToolsAssembly::ToolsAssembly(const Ports& p) {
    mirrorCamera = std::make_unique<MirrorCamera>(p.cameras);
    prompter = std::make_unique<Prompter>(p.clock);
    qrFolder = std::make_shared<QRImageFolder>(QRImageFolder::fromEnvironment());
    // Reports from worker threads reach the main thread through the event loop.
    MainThreadPost toMainThread = [](std::function<void()> work) {
        if (QCoreApplication* application = QCoreApplication::instance())
            QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
    };
    if (!p.pasteboard) noDesktopPasteboard = std::make_unique<NoPasteboard>();
    registry = std::make_unique<ToolRegistry>(
        BuiltinTools::make(ToolServices{.clock = p.clock,
                                        .scheduler = p.scheduler,
                                        .background = p.background,
                                        .toMainThread = toMainThread,
                                        .pasteboard = p.pasteboard ? *p.pasteboard : *noDesktopPasteboard,
                                        .web = p.web,
                                        .rates = p.rates,
                                        .processes = p.processes,
                                        .childProcesses = p.childProcesses,
                                        .secureRandom = secureRandomBytes,
                                        .prompter = *prompter,
                                        .qrCodec = std::make_shared<LazyQRCodec>(modulesFolder()),
                                        .qrFolder = *qrFolder,
                                        .images = p.images,
                                        .pdf = p.pdf}));
    sessions = std::make_unique<ToolSessions>(ToolSession::Services{.scheduler = p.scheduler,
                                                                    .defaults = &p.settingsSuite,
                                                                    .toMainThread = toMainThread,
                                                                    .background = &p.background});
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
