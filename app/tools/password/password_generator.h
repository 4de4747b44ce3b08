#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/kit/random_source.h"

namespace nimbril::PasswordGenerator {

struct Options {
    std::int64_t length = 20;
    bool numbers = true;
    bool symbols = true;
    bool avoidAmbiguous = true;

    friend bool operator==(const Options&, const Options&) = default;
};

struct PassphraseOptions {
    std::int64_t words = 6;
    std::string separator = "-";
    bool capitalize = true;
    bool addNumber = true;

    friend bool operator==(const PassphraseOptions&, const PassphraseOptions&) = default;
};

inline constexpr std::string_view lowercase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view uppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view digits = "0123456789";
inline constexpr std::string_view symbols = "!#$%&*+-=?@^_~";
// Characters easily read as one another: zero, capital O, small o, one, small L, capital i.
inline constexpr std::string_view ambiguous = "0Oo1lI";

// The character classes a password draws from, in order: small and capital letters, then digits
// and symbols when asked for, each without the look-alikes when they are to be avoided.
std::vector<std::string> classes(const Options& options);

// A password of max(length, number of classes) characters holding at least one of every class.
std::string password(const Options& options, RandomSource& random);

// `words` words (at least one) drawn from `list` (which must not be empty), optionally
// capitalised, one of them with a digit appended, joined by the separator.
std::string passphrase(const PassphraseOptions& options, std::span<const std::string_view> list, RandomSource& random);

// Bits of entropy of the passwords `password` makes: every string over the pool that uses each
// class, counted by inclusion and exclusion.
double entropy(const Options& options);
double entropy(std::int64_t length, const std::vector<std::int64_t>& classSizes);

// How long half the space takes at ten billion guesses a second: "about 4 hours",
// "millions of years", "longer than the universe has existed".
std::string timeToGuess(double bits);
// "about 1 minute", "about 1,200 years": the value rounded, at least 1, grouped by the locale.
std::string about(double value, std::string_view unit);

}  // namespace nimbril::PasswordGenerator
