#pragma once

#include "app/tools/json/json_node.h"
#include "app/tools/notch_tool.h"

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class BackgroundWork;

// "tool.json": validates pasted JSON and shows it formatted, minified, with sorted keys or as
// TypeScript declarations, optionally narrowed by a path first. Runs live; the work happens on
// BackgroundWork and the answer comes back on the main thread.
class JSONTool final : public NotchTool {
public:
    enum class Mode { format, minify, sort, typescript };

    struct Ports {
        // Where the answer is worked out; work run inline answers at once, on the caller's thread.
        BackgroundWork& background;
    };

    explicit JSONTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    // The mode of a choice id; an unknown one is `format`.
    static Mode modeNamed(std::string_view id);

    // The whole answer for one input; no blocks for blank input. Pure.
    static std::vector<ToolBlock> blocks(std::string_view input, Mode mode, std::string_view path);

    // "3 keys", "1 item", "a string", "null", … with counts in the locale's grouping.
    static std::string summary(const JSONNode& node);

    // The UTF-8 size of `text` as a file size ("11 bytes", "1.2 KB").
    static std::string byteCount(std::string_view text);

private:
    ToolDescriptor m_descriptor;
    BackgroundWork& m_background;
};

}  // namespace nimbril
