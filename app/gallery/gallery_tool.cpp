#include "app/gallery/gallery_tool.h"

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

ToolDescriptor declared(const char* id, const char* title, const char* icon, const char* summary, ToolCategory category,
                        nlohmann::json fields, nlohmann::json actions) {
    nlohmann::json json = {{"id", id},
                           {"title", title},
                           {"icon", icon},
                           {"summary", summary},
                           {"category", std::string(name(category))},
                           {"live", false},
                           {"remembersInputs", true},
                           {"fields", std::move(fields)},
                           {"actions", std::move(actions)}};
    return ToolDescriptor{id, title, icon, summary, category, std::move(json)};
}

ToolDescriptor jsonTool() {
    // 56 characters on one line, as a person pastes it.
    const nlohmann::json field = {{"id", "input"},
                                  {"kind", "code"},
                                  {"language", "json"},
                                  {"placeholder", "Paste JSON"},
                                  {"default", R"({"user":{"id":123,"name":"Mia","roles":["admin","dev"]}})"}};
    const nlohmann::json actions =
        nlohmann::json::array({{{"id", "format"}, {"title", "Format"}, {"role", "primary"}},
                               {{"id", "minify"}, {"title", "Minify"}, {"role", "default"}},
                               {{"id", "types"}, {"title", "To TypeScript"}, {"role", "default"}}});
    return declared("gallery.json", "JSON", "curlybraces", "Format, minify and validate JSON", ToolCategory::developer,
                    nlohmann::json::array({field}), actions);
}

ToolDescriptor bareTool(const char* id, const char* title, const char* icon, ToolCategory category) {
    return declared(id, title, icon, "", category, nlohmann::json::array(), nlohmann::json::array());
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

void GalleryTool::run(const std::string& /*action*/, const ToolValues& /*values*/, RunDone done) {
    done(std::vector<ToolBlock>(output));
}

}  // namespace nimbril
