#include "app/notch/ear_chip_text.h"

#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace nimbril {
namespace {

bool trimsAway(char32_t c) { return u_isUWhiteSpace(UChar32(c)) || u_ispunct(UChar32(c)); }

std::string_view trimmedPunctuationAndSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!trimsAway(decodeUtf8OrReplacement(text, next))) break;
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        const std::size_t last = lastCodePointStart(text.substr(0, end));
        std::size_t pos = last;
        if (!trimsAway(decodeUtf8OrReplacement(text, pos))) break;
        end = last;
    }
    return text.substr(start, end - start);
}

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string spokenChip(const Vesk& vesk) {
    return vesk.payload.title + ", " + std::string(spokenStateWord(vesk.state()));
}

}  // namespace

std::string shortenedLabel(std::string_view text, std::size_t limit) {
    if (characterCount(text) <= limit) return std::string(text);
    const std::size_t room = limit >= 2 ? limit - 2 : 0;
    std::string words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        std::string longer = words.empty() ? std::string(piece) : words + " " + std::string(piece);
        if (characterCount(longer) > room) break;
        words = std::move(longer);
    }
    std::string result(trimmedPunctuationAndSpace(words));
    if (result.empty()) result = prefixCharacters(std::string(text), limit >= 3 ? limit - 3 : 0);
    return result + "\u2026";
}

std::string earChipLabel(const Arrangement::Chip& chip, const NotchLayout& layout) {
    if (auto found = layout.appearance.find(chip.item.key);
        found != layout.appearance.end() && present(found->second.label))
        return *found->second.label;
    if (!chip.vesk) return {};
    if (present(chip.vesk->payload.short_)) return *chip.vesk->payload.short_;
    return shortenedLabel(chip.vesk->payload.title);
}

std::string earChipAccessibilityLabel(const Arrangement::Chip& chip) {
    if (!chip.vesk) return {};
    std::string label = spokenChip(*chip.vesk);
    if (chip.count >= 2) label += ", and " + std::to_string(chip.count - 1) + " more";
    return label;
}

std::string earsAccessibilityLabel(const Arrangement& arrangement) {
    std::string label;
    for (const auto* ear : {&arrangement.left, &arrangement.right}) {
        for (const Arrangement::Chip& chip : *ear) {
            if (!chip.vesk) continue;
            if (!label.empty()) label += "; ";
            label += spokenChip(*chip.vesk);
        }
    }
    return label.empty() ? "No live vesks" : label;
}

std::vector<std::string> earSignature(const std::vector<Arrangement::Chip>& chips,
                                      const std::vector<Arrangement::Chip>& overflow, const NotchLayout& layout) {
    std::vector<std::string> signature;
    signature.reserve(chips.size() + 1);
    for (const Arrangement::Chip& chip : chips) {
        std::string label;
        if (auto found = layout.appearance.find(chip.item.key); found != layout.appearance.end())
            label = found->second.label.value_or("");
        const bool attention = chip.vesk && chip.vesk->needsAttention();
        signature.push_back(chip.item.key + "|" + std::string(name(chip.item.style)) + "|" + label + "|" +
                            (attention ? "true" : "false"));
    }
    signature.push_back("+" + std::to_string(overflow.size()));
    return signature;
}

bool overflowWantsAttention(const std::vector<Arrangement::Chip>& overflow) {
    return std::any_of(overflow.begin(), overflow.end(),
                       [](const Arrangement::Chip& chip) { return chip.vesk && countsAsAlert(*chip.vesk); });
}

EarChipLook earChipLook(ChipStyle style, const Vesk& vesk) {
    const VeskState state = vesk.state();
    EarChipLook look;
    look.showsIcon = style != ChipStyle::Value || replacesIcon(state);
    look.badge = style == ChipStyle::Icon && symbol(state).has_value();
    if (style == ChipStyle::Icon)
        look.content = EarChipLook::Content::none;
    else if (vesk.needsAttention())
        look.content = EarChipLook::Content::attentionLabel;
    else if (style == ChipStyle::LabelAndValue)
        look.content = EarChipLook::Content::labelThenGlance;
    else
        look.content = EarChipLook::Content::glance;
    return look;
}

std::size_t overflowDotCount(const std::vector<Arrangement::Chip>& overflow) {
    return std::min<std::size_t>(overflow.size(), 3);
}

}  // namespace nimbril
