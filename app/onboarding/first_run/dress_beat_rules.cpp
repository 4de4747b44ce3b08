#include "app/onboarding/first_run/dress_beat_rules.h"

#include "app/base/enum_names.h"

#include <algorithm>

namespace nimbril::dress_beat {

namespace {

constexpr std::array<std::string_view, 5> kSlotNames = {"hat", "eyes", "neck", "look", "pattern"};

template <typename Part, std::size_t N>
std::vector<Option> optionsOf(const std::array<PipLookOption<Part>, N>& all, const PipLook& look, Part PipLook::*part) {
    std::vector<Option> shown;
    shown.reserve(N);
    for (const auto& option : all) {
        PipLook preview = look;
        preview.*part = option.value;
        const std::string title(option.title);
        shown.push_back(
            {std::string(option.id), title == "Nothing" ? "None" : title, title, preview, look.*part == option.value});
    }
    return shown;
}

template <typename Part, std::size_t N>
std::optional<PipLook> wearingOf(const std::array<PipLookOption<Part>, N>& all, PipLook look, Part PipLook::*part,
                                 std::string_view id) {
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& option) { return option.id == id; });
    if (found == all.end()) return std::nullopt;
    look.*part = found->value;
    return look;
}

template <typename Part, std::size_t N>
Part drawn(const std::array<PipLookOption<Part>, N>& all, const std::function<std::size_t(std::size_t)>& randomIndex) {
    // A draw outside the range stays inside it.
    return all[std::min(randomIndex(N), N - 1)].value;
}

}  // namespace

std::string_view rawValue(Slot slot) { return enumName(kSlotNames, slot); }

std::optional<Slot> slotNamed(std::string_view raw) { return enumFromName<Slot>(kSlotNames, raw); }

std::string tabTitle(Slot slot) {
    std::string title(rawValue(slot));
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

bool isWorn(const PipLook& look, Slot slot) {
    const PipLook plain;
    switch (slot) {
        case Slot::hat:
            return look.hat != plain.hat;
        case Slot::eyes:
            return look.eyes != plain.eyes;
        case Slot::neck:
            return look.neck != plain.neck;
        case Slot::look:
            return look.form != plain.form;
        case Slot::pattern:
            return look.pattern != plain.pattern;
    }
    return false;
}

bool isDefaultLook(const PipLook& look) { return look == PipLook{}; }

std::vector<Option> options(const PipLook& look, Slot slot) {
    switch (slot) {
        case Slot::hat:
            return optionsOf(kPipHats, look, &PipLook::hat);
        case Slot::eyes:
            return optionsOf(kPipEyes, look, &PipLook::eyes);
        case Slot::neck:
            return optionsOf(kPipNecks, look, &PipLook::neck);
        case Slot::look:
            return optionsOf(kPipForms, look, &PipLook::form);
        case Slot::pattern:
            return optionsOf(kPipPatterns, look, &PipLook::pattern);
    }
    return {};
}

std::optional<PipLook> wearing(const PipLook& look, Slot slot, std::string_view id) {
    switch (slot) {
        case Slot::hat:
            return wearingOf(kPipHats, look, &PipLook::hat, id);
        case Slot::eyes:
            return wearingOf(kPipEyes, look, &PipLook::eyes, id);
        case Slot::neck:
            return wearingOf(kPipNecks, look, &PipLook::neck, id);
        case Slot::look:
            return wearingOf(kPipForms, look, &PipLook::form, id);
        case Slot::pattern:
            return wearingOf(kPipPatterns, look, &PipLook::pattern, id);
    }
    return std::nullopt;
}

Surprise surprise(const std::function<std::size_t(std::size_t)>& randomIndex) {
    Surprise drawnOnes;
    drawnOnes.look.form = drawn(kPipForms, randomIndex);
    drawnOnes.look.hat = drawn(kPipHats, randomIndex);
    drawnOnes.look.eyes = drawn(kPipEyes, randomIndex);
    drawnOnes.look.neck = drawn(kPipNecks, randomIndex);
    drawnOnes.look.pattern = drawn(kPipPatterns, randomIndex);
    drawnOnes.tint = allIconTints[std::min(randomIndex(allIconTints.size()), allIconTints.size() - 1)];
    return drawnOnes;
}

std::string storedName(const std::optional<PreferenceValue>& value) {
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return {};
}

}  // namespace nimbril::dress_beat
