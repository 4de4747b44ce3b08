#include "app/sources/builtins/pip/pip_persona.h"

#include "app/base/enum_names.h"
#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 8> kMoodRaw = {"calm", "busy",   "needsYou", "cheer",
                                                      "oops", "sleepy", "love",     "listening"};
constexpr std::array<std::string_view, 3> kVoiceNames = {"gentle", "upbeat", "deadpan"};

// Rows by mood in the enumeration's order; columns gentle, upbeat, deadpan.
constexpr std::array<std::array<std::string_view, 3>, 8> kLines = {{
    {"All quiet", "All good here!", "Nothing’s on fire"},
    {"Keeping an eye on the work", "Cheering the work on", "Watching the progress bar"},
    {"Something needs you", "Psst, you’re needed!", "Someone wants you. Again."},
    {"That went well!", "Nailed it!", "It worked. Noted."},
    {"Something didn’t work", "Oops! Let’s take a look", "Well, that broke"},
    {"Napping until morning", "Dreaming of green builds", "Off the clock"},
    {"Happy to see you", "Hi hi hi!", "Fine. You may pet me."},
    {"Listening along", "This one’s a bop", "Tolerating your music"},
}};

std::optional<std::string> textOption(const PipPersona::Option& option, std::string_view name) {
    const auto value = option(name);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

template <typename Part>
Part partOption(const PipPersona::Option& option, std::string_view name,
                std::optional<Part> (*fromId)(std::string_view), Part fallback) {
    const auto text = textOption(option, name);
    const auto part = text ? fromId(*text) : std::nullopt;
    return part.value_or(fallback);
}

}  // namespace

std::string_view rawValue(PipMood mood) { return enumName(kMoodRaw, mood); }

std::optional<PipMood> pipMoodFromRaw(std::string_view raw) { return enumFromName<PipMood>(kMoodRaw, raw); }

std::string_view rawValue(PipVoice voice) { return enumName(kVoiceNames, voice); }

std::string_view voiceLine(PipVoice voice, PipMood mood) {
    return kLines[static_cast<std::size_t>(mood)][static_cast<std::size_t>(voice)];
}

PipPersona PipPersona::read(const Option& option) {
    PipPersona persona;
    const auto name = textOption(option, "name");
    const std::string_view trimmed = name ? trimmedWhiteSpace(*name) : std::string_view();
    if (!trimmed.empty()) persona.name = prefixCharacters(std::string(trimmed), kMaxNameLength);
    persona.look.form = partOption(option, "form", &pipFormFromId, PipLook::Form::Blob);
    persona.look.hat = partOption(option, "hat", &pipHatFromId, PipLook::Hat::Nothing);
    persona.look.eyes = partOption(option, "eyes", &pipEyesFromId, PipLook::Eyes::Nothing);
    persona.look.neck = partOption(option, "neck", &pipNeckFromId, PipLook::Neck::Nothing);
    persona.look.pattern = partOption(option, "pattern", &pipPatternFromId, PipLook::Pattern::Plain);
    const auto voice = textOption(option, "voice");
    if (voice == "upbeat")
        persona.voice = PipVoice::Upbeat;
    else if (voice == "deadpan")
        persona.voice = PipVoice::Deadpan;
    return persona;
}

std::string PipPersona::icon(PipMood mood) const {
    PipLook worn = look;
    if (mood == PipMood::Listening) worn.hat = PipLook::Hat::Headphones;
    return "pixel:" + worn.spriteName("pip." + std::string(rawValue(mood)));
}

}  // namespace nimbril
