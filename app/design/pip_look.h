#pragma once

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace nimbril {

// The pet's look: a form, a hat, eyewear, something at the neck and a body pattern, painted
// over the base sprite of its mood. A look travels inside a sprite name: the base and the ids
// of the parts that differ from the default, joined by "~" ("pip.calm~cat~crown").
struct PipLook {
    enum class Form { Blob, Cat, Bear, Ghost, Robot };
    enum class Hat { Nothing, Crown, Tophat, Partyhat, Wizard, Cap, Beanie, Bow, Flower, Headphones };
    enum class Eyes { Nothing, Glasses, Shades, Hearts, ThreeD, Monocle };
    enum class Neck { Nothing, Bowtie, Scarf, Bling };
    enum class Pattern { Plain, Spots, Stripes, Rainbow };

    Form form = Form::Blob;
    Hat hat = Hat::Nothing;
    Eyes eyes = Eyes::Nothing;
    Neck neck = Neck::Nothing;
    Pattern pattern = Pattern::Plain;

    struct Parsed;

    // The sprite name of this look on `base`; the default look gives the base alone.
    std::string spriteName(std::string_view base) const;
    // Splits a sprite name into its base and look. Unknown pieces are ignored and a later
    // piece for the same part wins; a name without pieces is all base.
    static Parsed parse(std::string_view name);
    // Each part drawn uniformly from all its cases, the defaults included.
    static PipLook random(std::mt19937_64& generator);
    static PipLook random();

    friend bool operator==(const PipLook&, const PipLook&) = default;
};

struct PipLook::Parsed {
    std::string base;
    PipLook look;

    friend bool operator==(const Parsed&, const Parsed&) = default;
};

// One choice of a part: the id stored in preferences and sprite names, and the title shown.
template <typename Part>
struct PipLookOption {
    Part value;
    std::string_view id;
    std::string_view title;
};

// Every case of each part, in the order pickers list them.
extern const std::array<PipLookOption<PipLook::Form>, 5> kPipForms;
extern const std::array<PipLookOption<PipLook::Hat>, 10> kPipHats;
extern const std::array<PipLookOption<PipLook::Eyes>, 6> kPipEyes;
extern const std::array<PipLookOption<PipLook::Neck>, 4> kPipNecks;
extern const std::array<PipLookOption<PipLook::Pattern>, 4> kPipPatterns;

std::string_view id(PipLook::Form form);
std::string_view id(PipLook::Hat hat);
std::string_view id(PipLook::Eyes eyes);
std::string_view id(PipLook::Neck neck);
std::string_view id(PipLook::Pattern pattern);

std::string_view title(PipLook::Form form);
std::string_view title(PipLook::Hat hat);
std::string_view title(PipLook::Eyes eyes);
std::string_view title(PipLook::Neck neck);
std::string_view title(PipLook::Pattern pattern);

// The case whose id is exactly `id`; none for any other text.
std::optional<PipLook::Form> pipFormFromId(std::string_view id);
std::optional<PipLook::Hat> pipHatFromId(std::string_view id);
std::optional<PipLook::Eyes> pipEyesFromId(std::string_view id);
std::optional<PipLook::Neck> pipNeckFromId(std::string_view id);
std::optional<PipLook::Pattern> pipPatternFromId(std::string_view id);

}  // namespace nimbril
