#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/tools/lorem/lorem_ipsum.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class Pasteboard;

// "Lorem": filler text by the paragraph, sentence or word, with its counts; Copy puts it on the
// clipboard. The same request always shows the same text.
class LoremTool final : public NotchTool {
public:
    struct Request {
        LoremIpsum::Unit unit = LoremIpsum::Unit::paragraphs;
        std::int64_t count = 3;
        bool classic = true;

        friend bool operator==(const Request&, const Request&) = default;
    };

    struct Ports {
        // Without the desktop's clipboard Copy copies nothing and says so.
        Pasteboard& pasteboard;
    };

    explicit LoremTool(const Ports& ports);

    static ToolDescriptor declaration();
    // The form's request; missing or mistyped values take the fields' defaults, and a count is
    // rounded to a whole number no larger than its field allows.
    static Request request(const ToolValues& values);
    // The text and its counts.
    static std::vector<ToolBlock> blocks(const std::string& text);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

private:
    ToolDescriptor m_descriptor;
    Pasteboard& m_pasteboard;
};

}  // namespace nimbril
