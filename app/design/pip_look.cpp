#include "app/design/pip_look.h"

#include <vector>

namespace nimbril {

using Form = PipLook::Form;
using Hat = PipLook::Hat;
using Eyes = PipLook::Eyes;
using Neck = PipLook::Neck;
using Pattern = PipLook::Pattern;

const std::array<PipLookOption<Form>, 5> kPipForms{{
    {Form::Blob, "blob", "Blob"},
    {Form::Cat, "cat", "Cat"},
    {Form::Bear, "bear", "Bear"},
    {Form::Ghost, "ghost", "Ghost"},
    {Form::Robot, "robot", "Robot"},
}};

const std::array<PipLookOption<Hat>, 10> kPipHats{{
    {Hat::Nothing, "nothing", "Nothing"},
    {Hat::Crown, "crown", "Crown"},
    {Hat::Tophat, "tophat", "Top Hat"},
    {Hat::Partyhat, "partyhat", "Party Hat"},
    {Hat::Wizard, "wizard", "Wizard"},
    {Hat::Cap, "cap", "Cap"},
    {Hat::Beanie, "beanie", "Beanie"},
    {Hat::Bow, "bow", "Bow"},
    {Hat::Flower, "flower", "Flower"},
    {Hat::Headphones, "headphones", "Headphones"},
}};

const std::array<PipLookOption<Eyes>, 6> kPipEyes{{
    {Eyes::Nothing, "nothing", "Nothing"},
    {Eyes::Glasses, "glasses", "Glasses"},
    {Eyes::Shades, "shades", "Shades"},
    {Eyes::Hearts, "hearts", "Heart Shades"},
    {Eyes::ThreeD, "threeD", "3D"},
    {Eyes::Monocle, "monocle", "Monocle"},
}};

const std::array<PipLookOption<Neck>, 4> kPipNecks{{
    {Neck::Nothing, "nothing", "Nothing"},
    {Neck::Bowtie, "bowtie", "Bow Tie"},
    {Neck::Scarf, "scarf", "Scarf"},
    {Neck::Bling, "bling", "Bling"},
}};

const std::array<PipLookOption<Pattern>, 4> kPipPatterns{{
    {Pattern::Plain, "plain", "Plain"},
    {Pattern::Spots, "spots", "Spots"},
    {Pattern::Stripes, "stripes", "Stripes"},
    {Pattern::Rainbow, "rainbow", "Rainbow"},
}};

namespace {

template <typename Part, std::size_t N>
const PipLookOption<Part>& optionOf(const std::array<PipLookOption<Part>, N>& options, Part value) {
    for (const auto& option : options) {
        if (option.value == value) return option;
    }
    return options.front();
}

template <typename Part, std::size_t N>
std::optional<Part> fromId(const std::array<PipLookOption<Part>, N>& options, std::string_view id) {
    for (const auto& option : options) {
        if (option.id == id) return option.value;
    }
    return std::nullopt;
}

template <typename Part, std::size_t N>
Part drawn(const std::array<PipLookOption<Part>, N>& options, std::mt19937_64& generator) {
    std::uniform_int_distribution<std::size_t> index(0, N - 1);
    return options[index(generator)].value;
}

std::vector<std::string_view> piecesOf(std::string_view name) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('~', start), name.size());
        if (end > start) pieces.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::string_view id(Form form) { return optionOf(kPipForms, form).id; }
std::string_view id(Hat hat) { return optionOf(kPipHats, hat).id; }
std::string_view id(Eyes eyes) { return optionOf(kPipEyes, eyes).id; }
std::string_view id(Neck neck) { return optionOf(kPipNecks, neck).id; }
std::string_view id(Pattern pattern) { return optionOf(kPipPatterns, pattern).id; }

std::string_view title(Form form) { return optionOf(kPipForms, form).title; }
std::string_view title(Hat hat) { return optionOf(kPipHats, hat).title; }
std::string_view title(Eyes eyes) { return optionOf(kPipEyes, eyes).title; }
std::string_view title(Neck neck) { return optionOf(kPipNecks, neck).title; }
std::string_view title(Pattern pattern) { return optionOf(kPipPatterns, pattern).title; }

std::optional<Form> pipFormFromId(std::string_view id) { return fromId(kPipForms, id); }
std::optional<Hat> pipHatFromId(std::string_view id) { return fromId(kPipHats, id); }
std::optional<Eyes> pipEyesFromId(std::string_view id) { return fromId(kPipEyes, id); }
std::optional<Neck> pipNeckFromId(std::string_view id) { return fromId(kPipNecks, id); }
std::optional<Pattern> pipPatternFromId(std::string_view id) { return fromId(kPipPatterns, id); }

std::string PipLook::spriteName(std::string_view base) const {
    std::string name(base);
    auto append = [&name](std::string_view part) {
        name += '~';
        name += part;
    };
    if (form != Form::Blob) append(id(form));
    if (hat != Hat::Nothing) append(id(hat));
    if (eyes != Eyes::Nothing) append(id(eyes));
    if (neck != Neck::Nothing) append(id(neck));
    if (pattern != Pattern::Plain) append(id(pattern));
    return name;
}

PipLook::Parsed PipLook::parse(std::string_view name) {
    const std::vector<std::string_view> pieces = piecesOf(name);
    if (pieces.empty()) return {std::string(name), PipLook{}};
    Parsed parsed{std::string(pieces.front()), PipLook{}};
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        // "nothing" and "plain" name several parts' defaults, so they say nothing.
        if (piece == "nothing" || piece == "plain") continue;
        if (auto form = pipFormFromId(piece)) {
            parsed.look.form = *form;
        } else if (auto hat = pipHatFromId(piece)) {
            parsed.look.hat = *hat;
        } else if (auto eyes = pipEyesFromId(piece)) {
            parsed.look.eyes = *eyes;
        } else if (auto neck = pipNeckFromId(piece)) {
            parsed.look.neck = *neck;
        } else if (auto pattern = pipPatternFromId(piece)) {
            parsed.look.pattern = *pattern;
        }
    }
    return parsed;
}

PipLook PipLook::random(std::mt19937_64& generator) {
    PipLook look;
    look.form = drawn(kPipForms, generator);
    look.hat = drawn(kPipHats, generator);
    look.eyes = drawn(kPipEyes, generator);
    look.neck = drawn(kPipNecks, generator);
    look.pattern = drawn(kPipPatterns, generator);
    return look;
}

PipLook PipLook::random() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return random(generator);
}

}  // namespace nimbril
