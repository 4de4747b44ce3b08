#pragma once

#include <string_view>
#include <vector>

#include "app/tools/codecs/text_codec.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class BackgroundWork;

// "tool.encode": a text to Base64, Base64URL, URL escapes or HTML entities and back, guessing the
// direction unless told. Runs live; the work happens on BackgroundWork and the answer comes back
// on the main thread.
class EncodeTool final : public NotchTool {
public:
    struct Ports {
        // Where the answer is worked out; work run inline answers at once, on the caller's thread.
        BackgroundWork& background;
    };

    explicit EncodeTool(const Ports& ports);

    static ToolDescriptor declaration();

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    // The whole answer; no blocks for an empty input. Pure; never fails (a text that does not
    // decode is answered with a critical status).
    static std::vector<ToolBlock> blocks(std::string_view input, TextCodec::Format format,
                                         TextCodec::Direction direction);

private:
    ToolDescriptor m_descriptor;
    BackgroundWork& m_background;
};

}  // namespace nimbril
