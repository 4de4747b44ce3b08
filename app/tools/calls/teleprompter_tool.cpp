#include "app/tools/calls/teleprompter_tool.h"

#include <array>

#include "app/base/enum_names.h"
#include "app/base/text_trim.h"
#include "app/tools/tool_session.h"

namespace nimbril {
namespace {

using Speed = TeleprompterTool::Speed;
using Size = TeleprompterTool::Size;

constexpr std::array kPrompterSpeeds = {Speed::slow, Speed::medium, Speed::fast};
constexpr std::array kPrompterSizes = {Size::small, Size::medium, Size::large};

// The raw value with its first letter capitalised.
std::string prompterOptionTitle(std::string_view raw) {
    std::string title(raw);
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

template <typename Options>
ToolFieldKind prompterChoiceOf(const Options& options) {
    ToolFieldKind::Choice choice;
    for (auto option : options) {
        const std::string raw(TeleprompterTool::rawValue(option));
        choice.options.push_back({raw, prompterOptionTitle(raw)});
    }
    return {std::move(choice)};
}

std::optional<std::string> prompterChoice(const ToolValues& values, const char* id) {
    const ToolValue* value = values.find(id);
    if (!value) return std::nullopt;
    const auto* choice = value->as<ToolValue::Choice>();
    if (!choice) return std::nullopt;
    return choice->option;
}

void writePrompterChoice(ToolSession& session, const char* id, std::string_view raw) {
    ToolValues values = session.values();
    values.values.insert_or_assign(id, ToolValue::choice(std::string(raw)));
    session.setValues(std::move(values));
}

}  // namespace

ToolDescriptor TeleprompterTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.teleprompter";
    d.title = "Prompter";
    d.icon = "text.aligncenter";
    d.summary = "A teleprompter: your script rolls right under the camera, so your eyes stay near the lens";
    d.category = ToolCategory::video;
    d.live = false;
    d.remembersInputs = true;

    ToolField script;
    script.id = "script";
    script.kind = {ToolFieldKind::Code{"prose"}};
    script.placeholder = "Paste your script here";
    script.remember = true;
    d.fields.push_back(std::move(script));

    ToolField speed;
    speed.id = "speed";
    speed.label = "Speed";
    speed.kind = prompterChoiceOf(kPrompterSpeeds);
    speed.defaultValue = ToolValue::choice("medium");
    speed.width = ToolField::Width::half;
    d.fields.push_back(std::move(speed));

    ToolField size;
    size.id = "size";
    size.label = "Text";
    size.kind = prompterChoiceOf(kPrompterSizes);
    size.defaultValue = ToolValue::choice("medium");
    size.width = ToolField::Width::half;
    d.fields.push_back(std::move(size));

    ToolActionSpec start;
    start.id = "start";
    start.title = "Start";
    start.icon = "play.fill";
    start.role = VeskAction::Role::Primary;
    start.hidden = false;
    d.actions.push_back(std::move(start));
    return d;
}

// In the cases' order.
constexpr std::array<std::string_view, 3> kPrompterSpeedNames{"slow", "medium", "fast"};
constexpr std::array<std::string_view, 3> kPrompterSizeNames{"small", "medium", "large"};

std::string_view TeleprompterTool::rawValue(Speed speed) { return enumName(kPrompterSpeedNames, speed); }

std::string_view TeleprompterTool::rawValue(Size size) { return enumName(kPrompterSizeNames, size); }

std::optional<Speed> TeleprompterTool::speedNamed(std::string_view raw) {
    for (Speed speed : kPrompterSpeeds)
        if (rawValue(speed) == raw) return speed;
    return std::nullopt;
}

std::optional<Size> TeleprompterTool::sizeNamed(std::string_view raw) {
    for (Size size : kPrompterSizes)
        if (rawValue(size) == raw) return size;
    return std::nullopt;
}

double TeleprompterTool::baseRate(Speed speed) {
    switch (speed) {
        case Speed::slow:
            return 22;
        case Speed::fast:
            return 40;
        case Speed::medium:
            break;
    }
    return 30;
}

double TeleprompterTool::fontSize(Size size) {
    switch (size) {
        case Size::small:
            return 18;
        case Size::large:
            return 32;
        case Size::medium:
            break;
    }
    return 24;
}

TeleprompterTool::Speed TeleprompterTool::speed(const ToolValues& values) {
    const auto raw = prompterChoice(values, "speed");
    return raw ? speedNamed(*raw).value_or(Speed::medium) : Speed::medium;
}

TeleprompterTool::Size TeleprompterTool::size(const ToolValues& values) {
    const auto raw = prompterChoice(values, "size");
    return raw ? sizeNamed(*raw).value_or(Size::medium) : Size::medium;
}

std::string TeleprompterTool::script(const ToolValues& values) { return values.text("script").value_or(""); }

void TeleprompterTool::setSpeed(ToolSession& session, Speed speed) {
    writePrompterChoice(session, "speed", rawValue(speed));
}

void TeleprompterTool::setSize(ToolSession& session, Size size) {
    writePrompterChoice(session, "size", rawValue(size));
}

void TeleprompterTool::run(const std::string&, const ToolValues& values, const RunContext&, RunDone done) {
    if (trimmedWhiteSpace(script(values)).empty()) {
        done(ToolError::failed(kBlankScript));
        return;
    }
    m_prompter.begin();
    done(std::vector<ToolBlock>{});
}

std::optional<ToolSurface> TeleprompterTool::surface(ToolSession&) {
    if (!m_prompter.isShowing()) return std::nullopt;
    return ToolSurface::teleprompter;
}

}  // namespace nimbril
