#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/tools/calls/prompter.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// "Prompter": a pasted script rolls up right under the camera at a chosen speed and text size.
// Start begins the roll; while the prompter shows, its rolling surface stands in for the form.
class TeleprompterTool final : public SurfaceTool {
public:
    enum class Speed { slow, medium, fast };
    enum class Size { small, medium, large };

    static constexpr const char* kBlankScript = "Paste or type your script first.";

    explicit TeleprompterTool(Prompter& prompter) : m_descriptor(declaration()), m_prompter(prompter) {}

    static ToolDescriptor declaration();

    static std::string_view rawValue(Speed speed);
    static std::string_view rawValue(Size size);
    static std::optional<Speed> speedNamed(std::string_view raw);
    static std::optional<Size> sizeNamed(std::string_view raw);
    // Points a second at medium size: 22, 30, 40.
    static double baseRate(Speed speed);
    // 18, 24, 32 points; the line spacing is three tenths of it.
    static double fontSize(Size size);
    static double lineSpacing(Size size) { return fontSize(size) * 0.3; }
    // Larger text rolls proportionally faster: base rate × font size ÷ 24.
    static double rate(Speed speed, Size size) { return baseRate(speed) * fontSize(size) / 24.0; }

    // The form's choices; a missing, non-choice or unknown value reads as medium.
    static Speed speed(const ToolValues& values);
    static Size size(const ToolValues& values);
    static std::string script(const ToolValues& values);
    // Writes the choice into the session's values as a surface does: no revision, no remembering,
    // no run.
    static void setSpeed(ToolSession& session, Speed speed);
    static void setSize(ToolSession& session, Size size);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    Prompter& prompter() const { return m_prompter; }
    // Start: a blank script fails and leaves the prompter alone; any other begins the roll.
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    // The rolling surface while the prompter shows; the form otherwise.
    std::optional<ToolSurface> surface(ToolSession& session) override;

private:
    ToolDescriptor m_descriptor;
    Prompter& m_prompter;
};

}  // namespace nimbril
