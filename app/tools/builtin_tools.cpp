#include "app/tools/builtin_tools.h"

#include "app/tools/aspect/aspect_tool.h"
#include "app/tools/codecs/encode_tool.h"
#include "app/tools/http/http_tool.h"
#include "app/tools/colors/color_tool.h"
#include "app/tools/colors/contrast_tool.h"
#include "app/tools/cron/cron_tool.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/image/image_tool.h"
#include "app/tools/json/json_tool.h"
#include "app/platform/process/process_environment.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/lorem/lorem_tool.h"
#include "app/tools/password/password_tool.h"
#include "app/tools/pdf/pdf_tool.h"
#include "app/platform/modules/module_loader.h"
#include "app/tools/qr/lazy_qr_codec.h"
#include "app/tools/qr/qr_tool.h"
#include "app/tools/regex/regex_tool.h"
#include "app/tools/time/timestamp_tool.h"
#include "app/tools/units/units_tool.h"
#include "app/tools/uuid/uuid_tool.h"
#include "app/tools/video/video_tool.h"
#include "app/tools/main_thread_rates.h"
#include "app/tools/worker_tool.h"

namespace nimbril::BuiltinTools {
namespace {

using C = ToolCategory;
using K = ClipboardKind;

ToolDescriptor declared(const char* id, const char* title, const char* icon, const char* summary, ToolCategory category,
                        bool live, std::vector<ClipboardKind> kinds, std::vector<ToolDropAction> drops = {}) {
    ToolDescriptor descriptor;
    descriptor.id = id;
    descriptor.title = title;
    descriptor.icon = icon;
    descriptor.summary = summary;
    descriptor.category = category;
    descriptor.live = live;
    descriptor.remembersInputs = true;
    descriptor.clipboardKinds = std::move(kinds);
    descriptor.dropActions = std::move(drops);
    return descriptor;
}

ToolDropAction drop(const char* id, const char* title, const char* icon, const char* type, std::int64_t minimum = 1) {
    return ToolDropAction{id, title, icon, {type}, minimum};
}

std::vector<ToolDropAction> imageDrops() {
    return {drop("jpeg", "To JPEG", "photo", "public.image"),
            drop("png", "To PNG", "checkerboard.rectangle", "public.image"),
            drop("compress", "Compress", "arrow.down.right.and.arrow.up.left", "public.image"),
            drop("half", "Resize 50%", "square.resize.down", "public.image"),
            drop("strip", "Remove Metadata", "location.slash", "public.image")};
}

std::vector<ToolDropAction> videoDrops() {
    return {drop("compress", "Compress", "arrow.down.right.and.arrow.up.left", "public.movie"),
            drop("mp4", "To MP4", "film", "public.movie"), drop("gif", "Make GIF", "photo.stack", "public.movie"),
            drop("audio", "Extract Audio", "waveform", "public.movie")};
}

std::vector<ToolDropAction> pdfDrops() {
    return {drop("merge", "Merge", "doc.on.doc", "com.adobe.pdf", 2),
            drop("compress", "Compress", "arrow.down.right.and.arrow.up.left", "com.adobe.pdf"),
            drop("split", "Split", "scissors", "com.adobe.pdf"), drop("images", "To Images", "photo", "com.adobe.pdf"),
            drop("fromImages", "To PDF", "doc.richtext", "public.image")};
}

}  // namespace

std::vector<ToolDescriptor> descriptors() {
    return {
        declared("tool.image", "Image", "photo", "Convert, resize and compress images", C::image, false, {},
                 imageDrops()),
        declared("tool.video", "Video", "film", "Compress, convert to MP4, extract audio, make GIFs", C::video, false,
                 {}, videoDrops()),
        declared("tool.pdf", "PDF", "doc.richtext", "Merge, compress, split and convert PDFs", C::pdf, false, {},
                 pdfDrops()),
        HTTPTool::declaration(),
        JSONTool::declaration(),
        JWTTool::declaration(),
        EncodeTool::declaration(),
        HashTool::declaration(),
        UUIDTool::declaration(),
        TimestampTool::declaration(),
        RegexTool::declaration(),
        CronTool::declaration(),
        ColorTool::declaration(),
        ContrastTool::declaration(),
        QRTool::declaration(),
        AspectTool::declaration(),
        LoremTool::declaration(),
        PasswordTool::declaration(),
        UnitsTool::declaration(),
        TeleprompterTool::declaration(),
        MirrorTool::declaration(),
    };
}

namespace {

// The video tool runs ffprobe and ffmpeg, found on the PATH once, while the tools are made.
std::shared_ptr<NotchTool> videoTool(const ToolServices& services) {
    if (!services.processes || !services.childProcesses) return nullptr;
    std::optional<VideoPrograms> programs = VideoPrograms::find(currentProcessEnvironment());
    if (!programs) return nullptr;
    return std::make_shared<VideoTool>(std::make_shared<const VideoProcessing>(
        *services.processes, *services.childProcesses, std::move(*programs), services.scheduler));
}

// The units tool works out its answers from the text alone, on a worker; its one question to
// the day's rates goes to the main thread, where they live.
std::shared_ptr<NotchTool> unitsTool(const ToolServices& services) {
    std::shared_ptr<MainThreadRates> rates;
    if (services.rates) rates = std::make_shared<MainThreadRates>(*services.rates, services.toMainThread);
    return std::make_shared<WorkerTool>(std::make_shared<UnitsTool>(services.clock, rates.get()), rates);
}

}  // namespace

std::vector<std::shared_ptr<NotchTool>> make(const ToolServices& services) {
    std::vector<std::shared_ptr<NotchTool>> tools;
    for (ToolDescriptor& descriptor : descriptors()) {
        if (descriptor.id == "tool.encode")
            tools.push_back(std::make_shared<EncodeTool>(services.background));
        else if (descriptor.id == "tool.http")
            tools.push_back(
                std::make_shared<HTTPTool>(services.web, services.pasteboard, services.background, services.scheduler));
        else if (descriptor.id == "tool.color")
            tools.push_back(std::make_shared<ColorTool>(services.pasteboard));
        else if (descriptor.id == "tool.contrast")
            tools.push_back(std::make_shared<ContrastTool>());
        else if (descriptor.id == "tool.cron")
            tools.push_back(std::make_shared<CronTool>(services.clock));
        else if (descriptor.id == "tool.image" && services.images)
            tools.push_back(std::make_shared<ImageTool>(services.images, services.background));
        else if (std::shared_ptr<NotchTool> video = descriptor.id == "tool.video" ? videoTool(services) : nullptr)
            tools.push_back(std::move(video));
        else if (descriptor.id == "tool.pdf" && services.pdf && services.images)
            tools.push_back(std::make_shared<PdfTool>(*services.pdf, *services.images, services.background));
        else if (descriptor.id == "tool.json")
            tools.push_back(std::make_shared<JSONTool>(services.background));
        else if (descriptor.id == "tool.regex")
            tools.push_back(std::make_shared<RegexTool>(services.background));
        else if (descriptor.id == "tool.units")
            tools.push_back(unitsTool(services));
        else if (descriptor.id == "tool.timestamp")
            tools.push_back(std::make_shared<TimestampTool>(services.clock));
        else if (descriptor.id == "tool.jwt")
            tools.push_back(std::make_shared<JWTTool>(services.clock));
        else if (descriptor.id == "tool.hash")
            tools.push_back(std::make_shared<HashTool>(services.background));
        else if (descriptor.id == "tool.uuid")
            tools.push_back(std::make_shared<UUIDTool>(services.clock, services.secureRandom));
        else if (descriptor.id == "tool.mirror")
            tools.push_back(std::make_shared<MirrorTool>());
        else if (descriptor.id == "tool.teleprompter" && services.prompter)
            tools.push_back(std::make_shared<TeleprompterTool>(*services.prompter));
        else if (descriptor.id == "tool.qr")
            tools.push_back(std::make_shared<QRTool>(
                services.qrCodec ? services.qrCodec : std::make_shared<LazyQRCodec>(modulesFolder()), services.qrFolder,
                services.pasteboard, services.background));
        else if (descriptor.id == "tool.aspect")
            tools.push_back(std::make_shared<AspectTool>());
        else if (descriptor.id == "tool.lorem")
            tools.push_back(std::make_shared<LoremTool>(services.pasteboard));
        else if (descriptor.id == "tool.password")
            tools.push_back(std::make_shared<PasswordTool>(services.pasteboard));
        else
            tools.push_back(std::make_shared<PlaceholderTool>(std::move(descriptor)));
    }
    return tools;
}

}  // namespace nimbril::BuiltinTools
