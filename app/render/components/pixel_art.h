#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design/pip_look.h"

namespace nimbril::PixelArt {

// Pixel art as rows of characters, one character a pixel, top row and left pixel first. The
// character names the pixel's colour role: "." is transparent, B the body in the sprite's
// tint, A an amber body, D the tint at half strength, 1 to 6 rainbow bands, E dark (eyes,
// mouths), H heart pink, C cheeks, and S W Z K P L V the accessories' colours.
struct Sprite {
    std::vector<std::string> rows;

    // Where the head starts: the first run of at least three body pixels, scanning rows from
    // the top and each row from the left.
    struct Head {
        int row;
        int from;
        int to;
        char body;  // the character at (row, from)

        friend bool operator==(const Head&, const Head&) = default;
    };

    Sprite() = default;
    explicit Sprite(std::vector<std::string> rows) : rows(std::move(rows)) {}
    Sprite(std::initializer_list<std::string_view> rows);

    int height() const { return static_cast<int>(rows.size()); }
    // The longest row's length; 0 without rows.
    int width() const;

    std::optional<Head> head() const;
    // A copy with the look painted on: form, pattern, neck, eyewear, then hat, each seeing the
    // sprite as changed so far. Pixels meant for outside the grid are dropped. A sprite without
    // a head, or the default look, comes back unchanged.
    Sprite dressed(const PipLook& look) const;

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

// What counts as the pet's body when the head and a row's extent are found: B A D 1-6.
bool isBodyPixel(char pixel);
// What counts as an eye: E and H.
bool isFacePixel(char pixel);

// The pet's eight mood sprites, 12 by 12, by name ("pip.calm", "pip.needsYou", ...).
const std::map<std::string, Sprite, std::less<>>& sprites();

// The sprite that draws first when a name's base is not in the table.
inline constexpr std::string_view kFallbackSprite = "pip.calm";

// The dressed sprite for a sprite name: its base from the table ("pip.calm" when the base is
// not there, names compared exactly), dressed in the look the name carries.
Sprite sprite(std::string_view name);

}  // namespace nimbril::PixelArt
