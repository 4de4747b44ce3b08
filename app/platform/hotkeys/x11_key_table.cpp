#include "app/platform/hotkeys/x11_key_table.h"

#include <array>

namespace nimbril {
namespace {

// Key codes 0 to 50 in the US layout: the keysym of the unshifted character (Latin-1 keysyms
// are the characters themselves).
constexpr std::array<std::uint32_t, 51> kLowKeys = {'a',
                                                    's',
                                                    'd',
                                                    'f',
                                                    'h',
                                                    'g',
                                                    'z',
                                                    'x',
                                                    'c',
                                                    'v',
                                                    0xa7,
                                                    'b',
                                                    'q',
                                                    'w',
                                                    'e',
                                                    'r',
                                                    'y',
                                                    't',
                                                    '1',
                                                    '2',
                                                    '3',
                                                    '4',
                                                    '6',
                                                    '5',
                                                    '=',
                                                    '9',
                                                    '7',
                                                    '-',
                                                    '8',
                                                    '0',
                                                    ']',
                                                    'o',
                                                    'u',
                                                    '[',
                                                    'i',
                                                    'p',
                                                    0xff0d /* Return */,
                                                    'l',
                                                    'j',
                                                    '\'',
                                                    'k',
                                                    ';',
                                                    '\\',
                                                    ',',
                                                    '/',
                                                    'n',
                                                    'm',
                                                    '.',
                                                    0xff09 /* Tab */,
                                                    ' ',
                                                    '`'};

struct NamedKey {
    std::uint32_t keyCode;
    std::uint32_t keysym;
};

constexpr NamedKey kOtherKeys[] = {
    {51, 0xff08},                                                                              // BackSpace
    {53, 0xff1b},                                                                              // Escape
    {117, 0xffff},                                                                             // Delete
    {115, 0xff50},                                                                             // Home
    {119, 0xff57},                                                                             // End
    {116, 0xff55},                                                                             // Prior
    {121, 0xff56},                                                                             // Next
    {123, 0xff51},                                                                             // Left
    {124, 0xff53},                                                                             // Right
    {125, 0xff54},                                                                             // Down
    {126, 0xff52},                                                                             // Up
    {122, 0xffbe}, {120, 0xffbf}, {99, 0xffc0},  {118, 0xffc1}, {96, 0xffc2},  {97, 0xffc3},   // F1-F6
    {98, 0xffc4},  {100, 0xffc5}, {101, 0xffc6}, {109, 0xffc7}, {103, 0xffc8}, {111, 0xffc9},  // F7-F12
};

}  // namespace

std::optional<std::uint32_t> x11Keysym(std::uint32_t keyCode) {
    if (keyCode < kLowKeys.size()) return kLowKeys[keyCode];
    for (const NamedKey& key : kOtherKeys)
        if (key.keyCode == keyCode) return key.keysym;
    return std::nullopt;
}

std::uint16_t x11Modifiers(std::uint32_t modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & 256) mask |= 4;    // Control
    if (modifiers & 512) mask |= 1;    // Shift
    if (modifiers & 2048) mask |= 8;   // Mod1
    if (modifiers & 4096) mask |= 64;  // Mod4
    return mask;
}

}  // namespace nimbril
