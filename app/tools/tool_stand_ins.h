#pragma once

#include "app/platform/background_work.h"
#include "app/platform/network/no_http_client.h"
#include "app/platform/pasteboard/no_pasteboard.h"
#include "app/platform/pdf/no_pdf_engine.h"
#include "app/platform/process/no_process_runner.h"
#include "app/tools/currency/no_exchange_rates.h"
#include "app/tools/qr/qr_image_folder.h"
#include "app/tools/tool_services.h"

namespace nimbril {

// What a run without the desktop's clipboard, the web, the day's rates, programs to start, a
// worker, a folder for QR codes or the PDF library gives the built-in tools: the stand-in of
// each, beside the clock, the scheduler and the teleprompter's state that the run brings. A still
// render makes its tools over these, as do tests that fake only some facilities.
struct ToolStandIns {
    ToolServices services(const Clock& clock, Scheduler& scheduler, Prompter& prompter);

    InlineBackgroundWork background;
    NoPasteboard pasteboard;
    NoHttpClient web;
    NoExchangeRates rates;
    NoProcessRunner processes;
    NoChildProcessLauncher childProcesses;
    QRImageFolder qrFolder = QRImageFolder::none();
    NoPdfEngine pdf;
};

}  // namespace nimbril
