#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/model/icon_tint.h"
#include "app/sources/builtins/pip/pip_persona.h"

namespace nimbril {

class LayoutStore;
class PreferenceBacking;

// The section in which the person dresses the pet: its name, look and voice as the pet source's
// options, its colour as the pet's appearance in the layout. Everything is written when chosen;
// opening writes nothing. Main thread only.
class PipLookSection {
public:
    static constexpr std::string_view kPetID = "builtin.pip";
    // The moods of the preview strip, in order.
    static constexpr std::array<PipMood, 6> kPreviewMoods = {PipMood::Calm,  PipMood::Busy,      PipMood::NeedsYou,
                                                             PipMood::Cheer, PipMood::Listening, PipMood::Sleepy};
    static constexpr std::array<std::string_view, 5> kParts = {"form", "hat", "eyes", "neck", "pattern"};

    PipLookSection(PreferenceBacking& host, LayoutStore& layouts);

    // Reads the stored persona the first time; later calls do nothing.
    void load();
    bool loaded() const { return m_loaded; }
    const PipPersona& persona() const { return m_persona; }
    // The name field's text.
    const std::string& name() const { return m_name; }

    // A typed name: shown as typed, stored trimmed, cleared when blank. Nothing before load().
    void setName(const std::string& text);
    // One option of a look row: `part` is "form", "hat", "eyes", "neck" or "pattern". An
    // unknown part or option changes nothing and is false.
    bool choose(std::string_view part, std::string_view optionID);
    // The whole look, all five parts written.
    void dress(const PipLook& look);
    void surpriseMe(std::mt19937_64& random);
    void plain() { dress(PipLook{}); }
    bool isPlain() const { return m_persona.look == PipLook{}; }
    void setVoice(PipVoice voice);

    // The tint of the pet's appearance; none draws it in the notch's primary colour.
    std::optional<IconTint> tint() const;
    // The swatch shown as chosen: the tint, white without one.
    IconTint selectedSwatch() const { return tint().value_or(IconTint::White); }
    // White removes an appearance that holds only a tint, else clears the tint.
    void pickTint(IconTint tint);

    // The id of `part` in the current look.
    std::string_view chosen(std::string_view part) const;
    // The calm sprite of the current look with `part` set to `optionID`.
    std::string tileSprite(std::string_view part, std::string_view optionID) const;
    // "<name or Pip>, shown in six moods".
    std::string previewLabel() const;
    // The voice's calm and cheer captions, quoted and joined by a middle dot.
    static std::string voiceSample(PipVoice voice);

private:
    PreferenceBacking& m_host;
    LayoutStore& m_layouts;
    PipPersona m_persona;
    std::string m_name;
    bool m_loaded = false;
};

}  // namespace nimbril
