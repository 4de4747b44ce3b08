#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

enum class FontWeight { Light, Regular, Medium, Semibold, Bold, Heavy };
// Default is the text face, monospaced the code face; rounded is drawn in the text face.
enum class FontDesign { Default, Monospaced, Rounded };

// One font of the notch's vocabulary. Sizes are logical pixels (the notch's points).
struct FontToken {
    std::string_view name;
    double size;
    FontWeight weight;
    FontDesign design;
    bool monospacedDigits;  // changing numbers must not shift
};

// Every font a view may use; views name these instead of literal sizes.
namespace Typography {

using enum FontWeight;
inline constexpr FontDesign kDefault = FontDesign::Default;
inline constexpr FontDesign kMono = FontDesign::Monospaced;
inline constexpr FontDesign kRounded = FontDesign::Rounded;

inline constexpr FontToken compactValue{"compactValue", 13, Semibold, kDefault, true};
inline constexpr FontToken compactLabel{"compactLabel", 13, Medium, kDefault, false};
inline constexpr FontToken compactIcon{"compactIcon", 12, Medium, kDefault, false};
inline constexpr FontToken heroValue{"heroValue", 40, Light, kDefault, true};
inline constexpr FontToken heroQuestion{"heroQuestion", 17, Regular, kDefault, false};
inline constexpr FontToken rowValue{"rowValue", 14, Semibold, kDefault, true};
inline constexpr FontToken tileValue{"tileValue", 24, Medium, kDefault, true};
inline constexpr FontToken title{"title", 13, Medium, kDefault, false};
inline constexpr FontToken body{"body", 12, Regular, kDefault, false};
inline constexpr FontToken label{"label", 12, Medium, kDefault, false};
inline constexpr FontToken caption{"caption", 11, Regular, kDefault, true};
inline constexpr FontToken micro{"micro", 10, Semibold, kDefault, true};
inline constexpr FontToken mono{"mono", 11, Regular, kMono, false};
inline constexpr FontToken button{"button", 12, Semibold, kDefault, false};
inline constexpr FontToken peekSource{"peekSource", 13, Semibold, kDefault, false};
inline constexpr FontToken peekStatus{"peekStatus", 13, Semibold, kDefault, true};
inline constexpr FontToken peekHeadline{"peekHeadline", 18, Semibold, kDefault, false};
inline constexpr FontToken peekDetail{"peekDetail", 13, Regular, kDefault, false};
inline constexpr FontToken peekAmount{"peekAmount", 40, Semibold, kRounded, true};
inline constexpr FontToken peekNumber{"peekNumber", 34, Semibold, kRounded, true};
inline constexpr FontToken peekCode{"peekCode", 13, Medium, kMono, false};
inline constexpr FontToken peekButton{"peekButton", 13, Semibold, kDefault, false};
inline constexpr FontToken peekMark{"peekMark", 10, Heavy, kDefault, false};
inline constexpr FontToken peekAside{"peekAside", 16, Semibold, kDefault, true};
inline constexpr FontToken peekStripName{"peekStripName", 12, Semibold, kDefault, false};
inline constexpr FontToken peekStripValue{"peekStripValue", 13, Semibold, kRounded, true};
inline constexpr FontToken swatchLabel{"swatchLabel", 15, Semibold, kMono, false};
inline constexpr FontToken secret{"secret", 15, Medium, kMono, false};
inline constexpr FontToken specimenLarge{"specimenLarge", 24, Regular, kDefault, false};

inline constexpr std::array all{compactValue,  compactLabel,   compactIcon, heroValue,  heroQuestion, rowValue,
                                tileValue,     title,          body,        label,      caption,      micro,
                                mono,          button,         peekSource,  peekStatus, peekHeadline, peekDetail,
                                peekAmount,    peekNumber,     peekCode,    peekButton, peekMark,     peekAside,
                                peekStripName, peekStripValue, swatchLabel, secret,     specimenLarge};

// The token called `name`, if any.
std::optional<FontToken> named(std::string_view name);

}  // namespace Typography
}  // namespace nimbril
