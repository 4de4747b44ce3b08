#include "app/gallery/gallery_tool.h"

namespace nimbril {
namespace {

ToolDescriptor declared(const char* id, const char* title, const char* icon, const char* summary, ToolCategory category,
                        std::vector<ToolField> fields = {}, std::vector<ToolActionSpec> actions = {}) {
    ToolDescriptor descriptor{id, title, icon, summary, category, std::move(fields), std::move(actions)};
    descriptor.live = false;
    descriptor.remembersInputs = true;
    return descriptor;
}

ToolDescriptor jsonTool() {
    ToolField input;
    input.id = "input";
    input.kind = {ToolFieldKind::Code{"json"}};
    input.placeholder = "Paste JSON";
    // 56 characters on one line, as a person pastes it.
    input.defaultValue = ToolValue::text(R"({"user":{"id":123,"name":"Mia","roles":["admin","dev"]}})");
    using Role = VeskAction::Role;
    std::vector<ToolActionSpec> actions{{"format", "Format", std::nullopt, Role::Primary},
                                        {"minify", "Minify", std::nullopt, Role::Default},
                                        {"types", "To TypeScript", std::nullopt, Role::Default}};
    return declared("gallery.json", "JSON", "curlybraces", "Format, minify and validate JSON", ToolCategory::developer,
                    {input}, std::move(actions));
}

ToolDescriptor bareTool(const char* id, const char* title, const char* icon, ToolCategory category) {
    return declared(id, title, icon, "", category);
}

}  // namespace

const std::vector<std::shared_ptr<GalleryTool>>& GalleryTool::all() {
    static const std::vector<std::shared_ptr<GalleryTool>> tools = {
        std::make_shared<GalleryTool>(jsonTool()),
        std::make_shared<GalleryTool>(bareTool("gallery.image", "Image", "photo", ToolCategory::image)),
        std::make_shared<GalleryTool>(bareTool("gallery.pdf", "PDF", "doc.richtext", ToolCategory::pdf)),
        std::make_shared<GalleryTool>(bareTool("gallery.http", "HTTP", "network", ToolCategory::developer)),
        std::make_shared<GalleryTool>(bareTool("gallery.color", "Color", "eyedropper", ToolCategory::design)),
        std::make_shared<GalleryTool>(bareTool("gallery.qr", "QR Code", "qrcode", ToolCategory::design)),
    };
    return tools;
}

void GalleryTool::run(const std::string& /*action*/, const ToolValues& /*values*/, const RunContext& /*context*/,
                      RunDone done) {
    done(std::vector<ToolBlock>(output));
}

}  // namespace nimbril
