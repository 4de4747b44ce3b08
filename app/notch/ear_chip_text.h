#pragma once

#include "app/layout/arrangement.h"
#include "app/layout/notch_layout.h"
#include "app/model/vesk_state.h"
#include "app/render/components/spoken_state.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// The words of the chips beside the closed notch: what a chip is called, how it is read out,
// and the signature by which the notch tells a real change of an ear from a width jitter.

// Chip labels longer than this are cut at a word.
inline constexpr std::size_t kChipLabelLimit = 14;

// `text` when it has at most `limit` characters (grapheme clusters); otherwise the words that
// fit into `limit` − 2 characters, trimmed of punctuation and space at both ends, or the first
// `limit` − 3 characters when no word fits, followed by "…".
std::string shortenedLabel(std::string_view text, std::size_t limit = kChipLabelLimit);

// The layout's label for the chip's key when not empty, else the card's short text when not
// empty, else its title shortened.
std::string earChipLabel(const Arrangement::Chip& chip, const NotchLayout& layout);

// "<title>, <state word>", with ", and <n> more" for a chip standing for n + 1 cards.
std::string earChipAccessibilityLabel(const Arrangement::Chip& chip);
// Every chip of the left, then the right ear as "<title>, <state word>", joined with "; ";
// "No live vesks" when both ears are empty. Overflowed chips are not read.
std::string earsAccessibilityLabel(const Arrangement& arrangement);

// One "key|style|label|attention" text per chip, then "+<overflow count>".
std::vector<std::string> earSignature(const std::vector<Arrangement::Chip>& chips,
                                      const std::vector<Arrangement::Chip>& overflow, const NotchLayout& layout);

// Whether the overflow dots are drawn amber: an overflowed card declares attention and is not
// acknowledged, or declares stalled or failure and is unacknowledged or still loud.
bool overflowWantsAttention(const std::vector<Arrangement::Chip>& overflow);
// What a live chip draws for its ear item's style and its card.
struct EarChipLook {
    enum class Content {
        glance,           // the card's compact value
        labelThenGlance,  // the label in the secondary colour, then the compact value
        attentionLabel,   // the label alone in the primary colour: the card needs attention
        none,             // the icon alone
    };
    bool showsIcon = true;
    // The state's symbol on the icon: icon chips of a state that has one.
    bool badge = false;
    Content content = Content::glance;

    friend bool operator==(const EarChipLook&, const EarChipLook&) = default;
};
EarChipLook earChipLook(ChipStyle style, const Vesk& vesk);

// How many dots stand for the overflow: one per chip, at most three.
std::size_t overflowDotCount(const std::vector<Arrangement::Chip>& overflow);

}  // namespace nimbril
