#include "app/tools/uuid/uuid_tool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <unicode/datefmt.h>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/platform/clock.h"
#include "app/tools/time/date_texts.h"
#include "app/tools/time/relative_time.h"

namespace nimbril {
namespace uuid_tool_parts {
namespace {

constexpr int kMostIdentifiers = 20;

// How many identifiers a count field asks for: whole, from 1 to 20; anything unreadable is 1.
int countOf(const ToolValue* value) {
    const double* number = value ? value->as<double>() : nullptr;
    if (!number || std::isnan(*number)) return 1;
    return static_cast<int>(std::clamp(*number, 1.0, double(kMostIdentifiers)));
}

ToolField field(const char* id, std::optional<std::string> label, ToolFieldKind kind) {
    ToolField f;
    f.id = id;
    f.label = std::move(label);
    f.kind = std::move(kind);
    return f;
}

}  // namespace
}  // namespace uuid_tool_parts

UUIDTool::UUIDTool(const Ports& ports)
    : m_descriptor(declaration()),
      m_clock(ports.clock),
      m_random(ports.random ? ports.random : RandomSource(secureRandomBytes)) {}

ToolDescriptor UUIDTool::declaration() {
    using uuid_tool_parts::field;
    ToolDescriptor d;
    d.id = "tool.uuid";
    d.title = "UUID";
    d.icon = "dice";
    d.summary = "Generate UUIDs and ULIDs, or read one";
    d.category = ToolCategory::developer;
    d.live = true;
    d.remembersInputs = true;
    d.clipboardKinds = {ClipboardKind::Uuid};

    std::vector<ToolOption> kinds;
    for (Identifiers::Kind kind : {Identifiers::Kind::v4, Identifiers::Kind::v7, Identifiers::Kind::ulid})
        kinds.push_back({std::string(Identifiers::rawValue(kind)), std::string(Identifiers::title(kind))});
    ToolField kind = field("kind", std::nullopt, {ToolFieldKind::Choice{std::move(kinds)}});
    kind.defaultValue = ToolValue::choice("v4");
    ToolField count = field("count", "How many", {ToolFieldKind::Number{1, 20, 1, std::nullopt}});
    count.defaultValue = ToolValue::number(1);
    ToolField uppercase = field("uppercase", "Uppercase", {ToolFieldKind::Toggle{}});
    uppercase.defaultValue = ToolValue::flag(false);
    ToolField inspect = field("inspect", std::nullopt, {ToolFieldKind::Text{}});
    inspect.placeholder = "Paste a UUID or ULID to read it";
    d.fields = {std::move(kind), std::move(count), std::move(uppercase), std::move(inspect)};

    ToolActionSpec generate;
    generate.id = "generate";
    generate.title = "Generate";
    generate.icon = "arrow.clockwise";
    d.actions = {std::move(generate)};
    return d;
}

std::vector<ToolBlock> UUIDTool::generatedBlocks(const std::vector<std::string>& identifiers, Identifiers::Kind kind,
                                                 bool uppercase) {
    std::string joined;
    for (const std::string& identifier : identifiers) {
        if (!joined.empty()) joined += '\n';
        joined += uppercase ? asciiUppercased(identifier) : asciiLowercased(identifier);
    }
    const std::string title(Identifiers::title(kind));
    const std::string heading = (identifiers.size() == 1 ? title : std::to_string(identifiers.size()) + " × " + title) +
                                " · " + std::string(Identifiers::description(kind));
    return {ToolBlock{ToolBlock::Heading{heading}}, ToolBlock{ToolBlock::Code{std::move(joined), std::nullopt}}};
}

std::vector<ToolBlock> UUIDTool::inspectionBlocks(std::string_view text, double now, std::string_view locale,
                                                  std::string_view timeZone) {
    const std::optional<Identifiers::Reading> reading = Identifiers::read(text);
    if (!reading)
        return {ToolBlock::status("Not a UUID or ULID: expected 32 hex digits or 26 ULID characters", Tone::Critical)};
    std::vector<ToolPair> rows;
    if (reading->variant) rows.push_back({"Variant", *reading->variant});
    if (reading->date)
        rows.push_back({"Created", DateTexts::styled(*reading->date, icu::DateFormat::kMedium, icu::DateFormat::kMedium,
                                                     timeZone, locale) +
                                       " · " + RelativeTime::phrase(*reading->date, now, locale)});
    rows.push_back({reading->isULID ? "As UUID" : "Canonical", reading->canonical});
    if (!reading->isULID) rows.push_back({"Hex", reading->hex});
    return {ToolBlock::status(reading->title(), Tone::Neutral), ToolBlock{ToolBlock::Table{std::move(rows)}}};
}

double UUIDTool::now() const { return m_clock.now(); }

void UUIDTool::run(const std::string& /*action*/, const ToolValues& values, const RunContext& /*context*/,
                   RunDone done) {
    const std::string inspect = values.text("inspect").value_or("");
    if (!trimmedWhiteSpace(inspect).empty()) {
        done(inspectionBlocks(trimmedWhiteSpace(inspect), now(), {}, {}));
        return;
    }
    const ToolValue* kindValue = values.find("kind");
    const auto* choice = kindValue ? kindValue->as<ToolValue::Choice>() : nullptr;
    const Identifiers::Kind kind =
        choice ? Identifiers::kindNamed(choice->option).value_or(Identifiers::Kind::v4) : Identifiers::Kind::v4;
    const int count = uuid_tool_parts::countOf(values.find("count"));
    const ToolValue* caseValue = values.find("uppercase");
    const bool* upper = caseValue ? caseValue->as<bool>() : nullptr;

    std::vector<std::string> identifiers;
    for (int i = 0; i < count; ++i) {
        Result<std::string, RandomError> drawn = m_random(16);
        // A weaker source would hand out guessable identifiers; better none at all.
        if (!drawn.ok() || drawn.value().size() != 16) {
            done(ToolError::failed("Couldn’t get secure random numbers, so nothing was generated."));
            return;
        }
        Identifiers::Bytes random{};
        std::memcpy(random.data(), drawn.value().data(), random.size());
        switch (kind) {
            case Identifiers::Kind::v4:
                identifiers.push_back(Identifiers::uuidV4(random));
                break;
            case Identifiers::Kind::v7:
                identifiers.push_back(Identifiers::uuidV7(now(), random));
                break;
            case Identifiers::Kind::ulid:
                identifiers.push_back(Identifiers::ulid(now(), random));
                break;
        }
    }
    done(generatedBlocks(identifiers, kind, upper && *upper));
}

std::optional<ToolValues> UUIDTool::revise(const ToolValues& values, const ToolTrigger& trigger) {
    if (trigger != ToolTrigger::action("generate") || !values.text("inspect")) return std::nullopt;
    ToolValues cleared = values;
    cleared.values.insert_or_assign("inspect", ToolValue::text(""));
    return cleared;
}

}  // namespace nimbril
