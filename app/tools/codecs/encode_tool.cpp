#include "app/tools/codecs/encode_tool.h"

#include "app/design/formatting.h"
#include "app/model/unicode_text.h"
#include "app/platform/background_work.h"

namespace nimbril {
namespace {

// Decoded bytes are dumped up to here, so a large file stays quick to show.
constexpr std::size_t kDumpLimit = 512;

std::string characters(std::string_view text) {
    const std::size_t count = characterCount(text);
    if (count == 1) return "1 character";
    return Formatting::number(static_cast<double>(count), std::nullopt, 0, Formatting::Density::regular) +
           " characters";
}

ToolBlock code(std::string text) { return {ToolBlock::Code{std::move(text), std::nullopt}}; }

}  // namespace

EncodeTool::EncodeTool(const Ports& ports) : m_descriptor(declaration()), m_background(ports.background) {}

ToolDescriptor EncodeTool::declaration() {
    ToolDescriptor descriptor;
    descriptor.id = "tool.encode";
    descriptor.title = "Encode";
    descriptor.icon = "arrow.left.arrow.right";
    descriptor.summary = "Base64, URL and HTML encode or decode";
    descriptor.category = ToolCategory::developer;
    descriptor.live = true;
    descriptor.remembersInputs = true;
    descriptor.clipboardKinds = {ClipboardKind::Base64};

    ToolField input;
    input.id = "input";
    input.kind = {ToolFieldKind::Code{std::nullopt}};
    input.placeholder = "Text to encode, or Base64, %-escapes or &entities; to decode";
    ToolFieldKind::Choice formats;
    for (const TextCodec::Format format : TextCodec::kFormats)
        formats.options.push_back({std::string(TextCodec::rawValue(format)), std::string(TextCodec::title(format))});
    ToolField format;
    format.id = "format";
    format.kind = {std::move(formats)};
    format.defaultValue = ToolValue::choice("base64");
    ToolFieldKind::Choice directions;
    for (const TextCodec::Direction direction : TextCodec::kDirections)
        directions.options.push_back(
            {std::string(TextCodec::rawValue(direction)), std::string(TextCodec::title(direction))});
    ToolField direction;
    direction.id = "direction";
    direction.kind = {std::move(directions)};
    direction.defaultValue = ToolValue::choice("auto");
    descriptor.fields = {std::move(input), std::move(format), std::move(direction)};
    return descriptor;
}

void EncodeTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& context, RunDone done) {
    std::string input = values.text("input").value_or("");
    const auto choice = [&values](const char* id) -> std::string_view {
        const ToolValue* value = values.find(id);
        const auto* chosen = value ? value->as<ToolValue::Choice>() : nullptr;
        return chosen ? std::string_view(chosen->option) : std::string_view();
    };
    const TextCodec::Format format = TextCodec::formatNamed(choice("format")).value_or(TextCodec::Format::base64);
    // Only the two explicit directions count; anything else guesses.
    const std::string_view direction = choice("direction");
    const TextCodec::Direction chosen = direction == "encode"   ? TextCodec::Direction::encode
                                        : direction == "decode" ? TextCodec::Direction::decode
                                                                : TextCodec::Direction::automatic;
    m_background.run([input = std::move(input), format, chosen, cancel = context.cancel,
                      done = std::move(done)]() mutable -> BackgroundWork::FollowUp {
        if (cancel.isCancelled()) return [done = std::move(done)] { done(ToolError::cancelled()); };
        std::vector<ToolBlock> answer = blocks(input, format, chosen);
        return [done = std::move(done), answer = std::move(answer)]() mutable { done(std::move(answer)); };
    });
}

std::vector<ToolBlock> EncodeTool::blocks(std::string_view input, TextCodec::Format format,
                                          TextCodec::Direction direction) {
    if (input.empty()) return {};
    const bool decoding = direction == TextCodec::Direction::decode ||
                          (direction == TextCodec::Direction::automatic && TextCodec::looksEncoded(input, format));
    const std::string title(TextCodec::title(format));
    if (!decoding) {
        std::string output = TextCodec::encode(input, format);
        return {ToolBlock::status("Encoded as " + title + " · " + characters(output), Tone::Neutral),
                code(std::move(output))};
    }
    Result<TextCodec::Decoded, TextCodec::Failure> decoded = TextCodec::decode(input, format);
    if (!decoded.ok()) return {ToolBlock::status(decoded.error().message, Tone::Critical)};
    TextCodec::Decoded& result = decoded.value();
    if (result.kind == TextCodec::Decoded::Kind::text)
        return {ToolBlock::status("Decoded from " + title + " · " + characters(result.value), Tone::Neutral),
                code(std::move(result.value))};
    std::string status = "Decoded from " + title + " · binary, " +
                         Formatting::number(static_cast<double>(result.value.size()), std::string("bytes"),
                                            std::nullopt, Formatting::Density::regular);
    if (std::optional<std::string_view> kind = TextCodec::fileKind(result.value))
        status += " · looks like " + std::string(*kind);
    return {ToolBlock::status(std::move(status), Tone::Neutral), code(TextCodec::hexDump(result.value, kDumpLimit))};
}

}  // namespace nimbril
