#include "app/tools/password/password_tool.h"

#include <cmath>

#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/password/passphrase_words.h"

namespace nimbril {
namespace {

using PasswordGenerator::Options;
using PasswordGenerator::PassphraseOptions;

constexpr double kMaxLength = 64;
constexpr double kMaxWords = 10;

ToolCondition passwordKindIs(const char* kind) { return {"kind", {kind}}; }

ToolField passwordNumberField(const char* id, double min, double max, const char* unit, double fallback,
                              const char* kind) {
    ToolField field;
    field.id = id;
    field.kind = {ToolFieldKind::Number{min, max, 1, unit}};
    field.defaultValue = ToolValue::number(fallback);
    field.showWhen = passwordKindIs(kind);
    return field;
}

ToolField passwordToggle(const char* id, const char* label, const char* kind) {
    ToolField field;
    field.id = id;
    field.label = label;
    field.kind = {ToolFieldKind::Toggle{}};
    field.defaultValue = ToolValue::flag(true);
    field.width = ToolField::Width::third;
    field.showWhen = passwordKindIs(kind);
    return field;
}

ToolActionSpec passwordAction(const char* id, const char* title, std::optional<std::string> icon,
                              VeskAction::Role role) {
    ToolActionSpec action;
    action.id = id;
    action.title = title;
    action.icon = std::move(icon);
    action.role = role;
    return action;
}

bool passwordFlag(const ToolValues& values, const char* id) {
    if (const ToolValue* value = values.find(id))
        if (const bool* on = value->as<bool>()) return *on;
    return true;
}

// A whole number cut toward zero, at most `max`; a missing, mistyped or unreadable number is the
// field's default. Below the field's minimum is left to the generator, which makes do.
std::int64_t passwordCount(const ToolValues& values, const char* id, double fallback, double max) {
    double number = fallback;
    if (const ToolValue* value = values.find(id))
        if (const double* n = value->as<double>(); n && !std::isnan(*n)) number = *n;
    number = std::clamp(std::trunc(number), 0.0, max);
    return std::int64_t(number);
}

struct PasswordStrength {
    const char* label;
    Tone tone;
};

PasswordStrength passwordStrength(double bits) {
    if (bits < 50) return {"Weak", Tone::Critical};
    if (bits < 64) return {"Fair", Tone::Warning};
    if (bits < 80) return {"Strong", Tone::Positive};
    return {"Very strong", Tone::Positive};
}

}  // namespace

PasswordTool::PasswordTool(const Ports& ports)
    : m_descriptor(declaration()), m_pasteboard(ports.pasteboard), m_bytes(ports.bytes) {}

ToolDescriptor PasswordTool::declaration() {
    ToolDescriptor d;
    d.id = "tool.password";
    d.title = "Password";
    d.icon = "key";
    d.summary = "Generate a strong password or a memorable passphrase";
    d.category = ToolCategory::everyday;
    d.live = true;
    d.remembersInputs = true;

    ToolField kind;
    kind.id = "kind";
    kind.kind = {ToolFieldKind::Choice{{{"random", "Random"}, {"memorable", "Memorable"}}}};
    kind.defaultValue = ToolValue::choice("random");
    d.fields.push_back(std::move(kind));
    d.fields.push_back(passwordNumberField("length", 8, kMaxLength, "characters", 20, "random"));
    d.fields.push_back(passwordToggle("numbers", "Numbers", "random"));
    d.fields.push_back(passwordToggle("symbols", "Symbols", "random"));
    d.fields.push_back(passwordToggle("avoidAmbiguous", "No look-alikes", "random"));
    d.fields.push_back(passwordNumberField("words", 3, kMaxWords, "words", 6, "memorable"));
    d.fields.push_back(passwordToggle("capitalize", "Capitalize", "memorable"));
    d.fields.push_back(passwordToggle("addNumber", "Add a number", "memorable"));
    ToolField separator;
    separator.id = "separator";
    separator.kind = {ToolFieldKind::Choice{{{"-", "a-b"}, {".", "a.b"}, {" ", "a b"}}}};
    separator.defaultValue = ToolValue::choice("-");
    separator.width = ToolField::Width::third;
    separator.showWhen = passwordKindIs("memorable");
    d.fields.push_back(std::move(separator));

    ToolActionSpec generate = passwordAction("generate", "Generate", std::nullopt, VeskAction::Role::Default);
    generate.hidden = true;
    ToolActionSpec newPassword = passwordAction("new", "New Password", "arrow.clockwise", VeskAction::Role::Default);
    newPassword.showWhen = passwordKindIs("random");
    ToolActionSpec newPhrase =
        passwordAction("newPhrase", "New Passphrase", "arrow.clockwise", VeskAction::Role::Default);
    newPhrase.showWhen = passwordKindIs("memorable");
    d.actions = {std::move(generate), passwordAction("copy", "Copy", "doc.on.doc", VeskAction::Role::Primary),
                 std::move(newPassword), std::move(newPhrase)};
    return d;
}

PasswordTool::Request PasswordTool::request(const ToolValues& values) {
    const ToolValue* kind = values.find("kind");
    const auto* choice = kind ? kind->as<ToolValue::Choice>() : nullptr;
    if (choice && choice->option == "memorable") {
        PassphraseOptions options;
        options.words = passwordCount(values, "words", 6, kMaxWords);
        if (const ToolValue* separator = values.find("separator"))
            if (const auto* picked = separator->as<ToolValue::Choice>()) options.separator = picked->option;
        options.capitalize = passwordFlag(values, "capitalize");
        options.addNumber = passwordFlag(values, "addNumber");
        return options;
    }
    Options options;
    options.length = passwordCount(values, "length", 20, kMaxLength);
    options.numbers = passwordFlag(values, "numbers");
    options.symbols = passwordFlag(values, "symbols");
    options.avoidAmbiguous = passwordFlag(values, "avoidAmbiguous");
    return options;
}

double PasswordTool::bits(const Request& request) {
    if (const auto* random = std::get_if<Options>(&request)) return PasswordGenerator::entropy(*random);
    const auto& phrase = std::get<PassphraseOptions>(request);
    const double words = double(std::max<std::int64_t>(phrase.words, 1));
    double bits = words * std::log2(double(PassphraseWords::all().size()));
    if (phrase.addNumber) bits += std::log2(10 * words);
    return bits;
}

std::vector<ToolBlock> PasswordTool::blocks(const std::string& secret, double bits) {
    const PasswordStrength strength = passwordStrength(bits);
    return {ToolBlock{ToolBlock::Code{secret, "secret"}},
            ToolBlock::status(
                std::string(strength.label) + " · " + std::to_string(std::int64_t(std::round(bits))) + " bits",
                strength.tone),
            ToolBlock{ToolBlock::Text{"Brute force at 10 billion guesses a second would take " +
                                      PasswordGenerator::timeToGuess(bits) + "."}}};
}

void PasswordTool::run(const std::string& action, const ToolValues& values, const RunContext& /*context*/,
                       RunDone done) {
    const Request asked = request(values);
    const bool copying = action == "copy";
    if (copying && !m_pasteboard.isAvailable()) {
        done(ToolError::noClipboard());
        return;
    }
    if (!copying || !m_current || !(m_current->request == asked)) {
        SecureRandom random(m_bytes);
        std::string secret =
            std::holds_alternative<Options>(asked)
                ? PasswordGenerator::password(std::get<Options>(asked), random)
                : PasswordGenerator::passphrase(std::get<PassphraseOptions>(asked), PassphraseWords::all(), random);
        if (!random.outcome().ok()) {
            done(ToolError::failed(kNoRandomness));
            return;
        }
        m_current = Shown{std::move(secret), asked};
    }
    std::vector<ToolBlock> answer = blocks(m_current->secret, bits(asked));
    if (copying) {
        m_pasteboard.setConcealedText(m_current->secret);
        answer.insert(answer.begin(), ToolBlock::status("Copied", Tone::Positive));
    }
    done(std::move(answer));
}

}  // namespace nimbril
