#include "app/tools/calls/mirror_tool.h"

namespace nimbril {

ToolDescriptor MirrorTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.mirror";
    d.title = "Mirror";
    d.icon = "person.crop.square";
    d.summary = "A quick look in the camera before a call";
    d.category = ToolCategory::video;
    d.live = false;
    d.remembersInputs = true;
    return d;
}

void MirrorTool::run(const std::string&, const ToolValues&, const RunContext&, RunDone done) {
    done(std::vector<ToolBlock>{});
}

std::optional<ToolSurface> MirrorTool::surface(ToolSession&) { return ToolSurface::mirror; }

}  // namespace nimbril
