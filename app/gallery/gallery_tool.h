#pragma once

#include <memory>
#include <vector>

#include "app/tools/notch_tool.h"

namespace nimbril {

// A tool that stands in a still picture's tray, page or catalog without doing anything: a
// fixed declaration, and every run answers the same blocks.
class GalleryTool final : public NotchTool {
public:
    GalleryTool(ToolDescriptor descriptor, std::vector<ToolBlock> output = {})
        : output(std::move(output)), m_descriptor(std::move(descriptor)) {}

    // The six gallery tools, made once and shared: "gallery.json", "gallery.image",
    // "gallery.pdf", "gallery.http", "gallery.color", "gallery.qr".
    static const std::vector<std::shared_ptr<GalleryTool>>& all();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    // Answers `output`, whatever the action and the values.
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    std::vector<ToolBlock> output;

private:
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
