#include "app/tools/builtin_tools.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "app/platform/images/image_codec.h"
#include "app/platform/pdf/pdf_engine.h"
#include "app/platform/process/child_process.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/process/process_runner.h"
#include "app/tools/aspect/aspect_tool.h"
#include "app/tools/codecs/encode_tool.h"
#include "app/tools/http/http_tool.h"
#include "app/tools/colors/color_tool.h"
#include "app/tools/colors/contrast_tool.h"
#include "app/tools/cron/cron_tool.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/image/image_tool.h"
#include "app/tools/json/json_tool.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/lorem/lorem_tool.h"
#include "app/tools/password/password_tool.h"
#include "app/tools/pdf/pdf_tool.h"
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

using Made = std::shared_ptr<NotchTool>;
using Maker = std::function<Made(const ToolServices&)>;

// The maker of a built-in tool over the ports `pick` chooses of the services: `pick(services)`
// gives the tool's `Ports`, or none when the run lacks what the tool cannot do without, which
// leaves its declaration standing as a placeholder.
template <typename Tool, typename Pick>
Maker toolOver(Pick pick) {
    return [pick](const ToolServices& services) -> Made {
        auto ports = pick(services);
        if constexpr (std::is_same_v<decltype(ports), typename Tool::Ports>) {
            return std::make_shared<Tool>(ports);
        } else {
            if (!ports) return nullptr;
            return std::make_shared<Tool>(*ports);
        }
    };
}

// A tool that needs nothing of the run.
template <typename Tool>
Maker toolOfItsOwn() {
    return [](const ToolServices&) -> Made { return std::make_shared<Tool>(); };
}

// The video tool runs ffprobe and ffmpeg, found on the PATH once, while the tools are made.
Made videoTool(const ToolServices& services) {
    if (!services.processes.get().isAvailable() || !services.childProcesses.get().isAvailable()) return nullptr;
    std::optional<VideoPrograms> programs = VideoPrograms::find(currentProcessEnvironment());
    if (!programs) return nullptr;
    return std::make_shared<VideoTool>(
        std::make_shared<const VideoProcessing>(VideoProcessing::Ports{.probes = services.processes,
                                                                       .encoders = services.childProcesses,
                                                                       .programs = std::move(*programs),
                                                                       .scheduler = services.scheduler}));
}

// The units tool works out its answers from the text alone, on a worker; its one question to
// the day's rates goes to the main thread, where they live.
Made unitsTool(const ToolServices& services) {
    auto rates = std::make_shared<MainThreadRates>(services.rates, services.toMainThread);
    return std::make_shared<WorkerTool>(
        std::make_shared<UnitsTool>(UnitsTool::Ports{.clock = services.clock, .rates = *rates}), rates);
}

// Each built-in tool's maker, by the tool's id.
const std::map<std::string, Maker, std::less<>>& makers() {
    using S = const ToolServices&;
    static const std::map<std::string, Maker, std::less<>> all{
        {"tool.image", toolOver<ImageTool>([](S s) -> std::optional<ImageTool::Ports> {
             if (!s.images) return std::nullopt;
             return ImageTool::Ports{.codec = s.images, .background = s.background};
         })},
        {"tool.video", videoTool},
        {"tool.pdf", toolOver<PdfTool>([](S s) -> std::optional<PdfTool::Ports> {
             if (!s.images || !s.pdf.get().isAvailable()) return std::nullopt;
             return PdfTool::Ports{.engine = s.pdf, .codec = *s.images, .background = s.background};
         })},
        {"tool.http", toolOver<HTTPTool>([](S s) {
             return HTTPTool::Ports{
                 .web = s.web, .pasteboard = s.pasteboard, .background = s.background, .scheduler = s.scheduler};
         })},
        {"tool.json", toolOver<JSONTool>([](S s) { return JSONTool::Ports{.background = s.background}; })},
        {"tool.jwt", toolOver<JWTTool>([](S s) { return JWTTool::Ports{.clock = s.clock}; })},
        {"tool.encode", toolOver<EncodeTool>([](S s) { return EncodeTool::Ports{.background = s.background}; })},
        {"tool.hash", toolOver<HashTool>([](S s) { return HashTool::Ports{.background = s.background}; })},
        {"tool.uuid",
         toolOver<UUIDTool>([](S s) { return UUIDTool::Ports{.clock = s.clock, .random = s.secureRandom}; })},
        {"tool.timestamp", toolOver<TimestampTool>([](S s) { return TimestampTool::Ports{.clock = s.clock}; })},
        {"tool.regex", toolOver<RegexTool>([](S s) { return RegexTool::Ports{.background = s.background}; })},
        {"tool.cron", toolOver<CronTool>([](S s) { return CronTool::Ports{.clock = s.clock}; })},
        {"tool.color", toolOver<ColorTool>([](S s) { return ColorTool::Ports{.pasteboard = s.pasteboard}; })},
        {"tool.contrast", toolOfItsOwn<ContrastTool>()},
        {"tool.qr", toolOver<QRTool>([](S s) {
             return QRTool::Ports{
                 .codec = s.qrCodec, .folder = s.qrFolder, .pasteboard = s.pasteboard, .background = s.background};
         })},
        {"tool.aspect", toolOfItsOwn<AspectTool>()},
        {"tool.lorem", toolOver<LoremTool>([](S s) { return LoremTool::Ports{.pasteboard = s.pasteboard}; })},
        {"tool.password", toolOver<PasswordTool>([](S s) {
             return PasswordTool::Ports{.pasteboard = s.pasteboard, .bytes = s.secureRandom};
         })},
        {"tool.units", unitsTool},
        {"tool.teleprompter", [](S s) -> Made { return std::make_shared<TeleprompterTool>(s.prompter.get()); }},
        {"tool.mirror", toolOfItsOwn<MirrorTool>()},
    };
    return all;
}

}  // namespace

std::vector<std::shared_ptr<NotchTool>> make(const ToolServices& services) {
    std::vector<std::shared_ptr<NotchTool>> tools;
    for (ToolDescriptor& descriptor : descriptors()) {
        const auto maker = makers().find(descriptor.id);
        Made made = maker != makers().end() ? maker->second(services) : nullptr;
        tools.push_back(made ? std::move(made) : std::make_shared<PlaceholderTool>(std::move(descriptor)));
    }
    return tools;
}

}  // namespace nimbril::BuiltinTools
