#include "app/tools/tool_stand_ins.h"

#include "app/platform/modules/module_loader.h"
#include "app/tools/qr/lazy_qr_codec.h"

namespace nimbril {

ToolServices ToolStandIns::services(const Clock& clock, Scheduler& scheduler, Prompter& prompter) {
    return {.clock = clock,
            .scheduler = scheduler,
            .background = background,
            .pasteboard = pasteboard,
            .web = web,
            .rates = rates,
            .processes = processes,
            .childProcesses = childProcesses,
            .prompter = prompter,
            .qrCodec = std::make_shared<LazyQRCodec>(modulesFolder()),
            .qrFolder = qrFolder,
            .pdf = pdf};
}

}  // namespace nimbril
