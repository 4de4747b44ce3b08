#include "app/tools/builtin_tools.h"

#include "app/tools/colors/color_tool.h"
#include "app/tools/colors/contrast_tool.h"
#include "app/tools/image/image_tool.h"
#include "app/tools/json/json_tool.h"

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

ToolDescriptor jwt() {
    ToolDescriptor descriptor = declared("tool.jwt", "JWT", "key.horizontal",
                                         "Decode a JSON Web Token’s header and claims", C::developer, true, {K::Jwt});
    ToolField token;
    token.id = "token";
    token.kind = {ToolFieldKind::Code{"jwt"}};
    token.placeholder = "Paste a JWT (eyJ…)";
    descriptor.fields.push_back(std::move(token));
    return descriptor;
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
        declared("tool.http", "HTTP", "network", "Send an HTTP request and read the response", C::developer, false,
                 {K::Url, K::Curl}),
        JSONTool::declaration(),
        jwt(),
        declared("tool.encode", "Encode", "arrow.left.arrow.right", "Base64, URL and HTML encode or decode",
                 C::developer, true, {K::Base64}),
        declared("tool.hash", "Hash", "number", "MD5, SHA-1, SHA-256 and SHA-512 of text or a file", C::developer, true,
                 {}),
        declared("tool.uuid", "UUID", "dice", "Generate UUIDs and ULIDs, or read one", C::developer, true, {K::Uuid}),
        declared("tool.timestamp", "Timestamp", "clock.arrow.circlepath", "Convert Unix timestamps and dates",
                 C::developer, true, {K::Timestamp}),
        declared("tool.regex", "Regex", "text.magnifyingglass", "Test a regular expression against some text",
                 C::developer, true, {}),
        declared("tool.cron", "Cron", "calendar.badge.clock", "Explain a cron expression and list its next runs",
                 C::developer, true, {}),
        ColorTool::declaration(),
        ContrastTool::declaration(),
        declared("tool.qr", "QR Code", "qrcode", "Make a QR code for a link, text or Wi-Fi, or read one from an image",
                 C::design, true, {K::Url}, {drop("read", "Read QR Code", "qrcode.viewfinder", "public.image")}),
        declared("tool.aspect", "Aspect", "aspectratio", "Simplify a ratio and scale a size without distorting it",
                 C::design, true, {}),
        declared("tool.lorem", "Lorem", "text.alignleft", "Placeholder text by the paragraph, sentence or word",
                 C::design, true, {}),
        declared("tool.password", "Password", "key", "Generate a strong password or a memorable passphrase",
                 C::everyday, true, {}),
        declared("tool.units", "Units", "ruler",
                 "Convert units, time zones and currencies, typed the way you’d say them", C::everyday, true, {}),
        declared("tool.teleprompter", "Prompter", "text.aligncenter",
                 "A teleprompter: your script rolls right under the camera, so your eyes stay near the lens", C::video,
                 false, {}),
        declared("tool.mirror", "Mirror", "person.crop.square", "A quick look in the camera before a call", C::video,
                 false, {}),
    };
}

std::vector<std::shared_ptr<NotchTool>> make(const ToolServices& services) {
    std::vector<std::shared_ptr<NotchTool>> tools;
    for (ToolDescriptor& descriptor : descriptors()) {
        if (descriptor.id == "tool.color")
            tools.push_back(std::make_shared<ColorTool>(services.pasteboard));
        else if (descriptor.id == "tool.contrast")
            tools.push_back(std::make_shared<ContrastTool>());
        else if (descriptor.id == "tool.image" && services.images)
            tools.push_back(std::make_shared<ImageTool>(services.images, services.background));
        else if (descriptor.id == "tool.json")
            tools.push_back(std::make_shared<JSONTool>(services.background));
        else
            tools.push_back(std::make_shared<PlaceholderTool>(std::move(descriptor)));
    }
    return tools;
}

}  // namespace nimbril::BuiltinTools
