#include "app/settings/components/pip_look_section.h"

#include "app/base/text_trim.h"
#include "app/layout/layout_store.h"
#include "app/system/preference_backing.h"

namespace nimbril {
namespace {

// Puts the option named `optionID` into `look`'s `part`; false when either is unknown.
bool setPart(PipLook& look, std::string_view part, std::string_view optionID) {
    if (part == "form") {
        if (auto value = pipFormFromId(optionID)) return look.form = *value, true;
    } else if (part == "hat") {
        if (auto value = pipHatFromId(optionID)) return look.hat = *value, true;
    } else if (part == "eyes") {
        if (auto value = pipEyesFromId(optionID)) return look.eyes = *value, true;
    } else if (part == "neck") {
        if (auto value = pipNeckFromId(optionID)) return look.neck = *value, true;
    } else if (part == "pattern") {
        if (auto value = pipPatternFromId(optionID)) return look.pattern = *value, true;
    }
    return false;
}

std::string_view partID(const PipLook& look, std::string_view part) {
    if (part == "form") return id(look.form);
    if (part == "hat") return id(look.hat);
    if (part == "eyes") return id(look.eyes);
    if (part == "neck") return id(look.neck);
    if (part == "pattern") return id(look.pattern);
    return {};
}

}  // namespace

PipLookSection::PipLookSection(PreferenceBacking& host, LayoutStore& layouts) : m_host(host), m_layouts(layouts) {}

void PipLookSection::load() {
    if (m_loaded) return;
    const auto option = [this](std::string_view name) { return m_host.preferenceValue(name, kPetID); };
    const auto stored = option("name");
    const auto* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    m_name = text ? *text : std::string();
    m_persona = PipPersona::read(option);
    m_persona.name = m_name;
    m_loaded = true;
}

void PipLookSection::setName(const std::string& text) {
    if (!m_loaded) return;
    m_name = text;
    m_persona.name = text;
    const std::string_view trimmed = trimmedWhiteSpace(text);
    m_host.setPreference(trimmed.empty() ? std::nullopt : std::optional<PreferenceValue>(std::string(trimmed)), "name",
                         kPetID);
}

bool PipLookSection::choose(std::string_view part, std::string_view optionID) {
    if (!setPart(m_persona.look, part, optionID)) return false;
    m_host.setPreference(PreferenceValue{std::string(optionID)}, part, kPetID);
    return true;
}

void PipLookSection::dress(const PipLook& look) {
    m_persona.look = look;
    for (const std::string_view part : kParts)
        m_host.setPreference(PreferenceValue{std::string(partID(look, part))}, part, kPetID);
}

void PipLookSection::surpriseMe(std::mt19937_64& random) { dress(PipLook::random(random)); }

void PipLookSection::setVoice(PipVoice voice) {
    m_persona.voice = voice;
    m_host.setPreference(PreferenceValue{std::string(rawValue(voice))}, "voice", kPetID);
}

std::optional<IconTint> PipLookSection::tint() const {
    const auto& appearance = m_layouts.layout().appearance;
    const auto found = appearance.find(std::string(kPetID));
    return found == appearance.end() ? std::nullopt : found->second.tint;
}

void PipLookSection::pickTint(IconTint tint) {
    NotchLayout layout = m_layouts.layout();
    const std::string key(kPetID);
    const auto found = layout.appearance.find(key);
    VeskAppearance appearance = found == layout.appearance.end() ? VeskAppearance{} : found->second;
    if (tint == IconTint::White) {
        if (!appearance.label && appearance.peeks)
            layout.appearance.erase(key);
        else
            layout.appearance[key].tint.reset();
    } else {
        appearance.tint = tint;
        layout.appearance[key] = appearance;
    }
    m_layouts.replace(std::move(layout));
}

std::string_view PipLookSection::chosen(std::string_view part) const { return partID(m_persona.look, part); }

std::string PipLookSection::tileSprite(std::string_view part, std::string_view optionID) const {
    PipLook look = m_persona.look;
    setPart(look, part, optionID);
    return look.spriteName("pip.calm");
}

std::string PipLookSection::previewLabel() const {
    return (m_persona.name.empty() ? std::string("Pip") : m_persona.name) + ", shown in six moods";
}

std::string PipLookSection::voiceSample(PipVoice voice) {
    return "“" + std::string(voiceLine(voice, PipMood::Calm)) + "” · “" +
           std::string(voiceLine(voice, PipMood::Cheer)) + "”";
}

}  // namespace nimbril
