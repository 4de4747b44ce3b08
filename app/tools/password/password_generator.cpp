#include "app/tools/password/password_generator.h"

#include <algorithm>
#include <cmath>

#include "app/design/formatting.h"

namespace nimbril::PasswordGenerator {
namespace {

constexpr double kGuessesPerSecond = 1e10;
constexpr double kYear = 31557600;  // 365.25 days

bool holdsEveryClass(const std::string& candidate, const std::vector<std::string>& pool) {
    return std::ranges::all_of(
        pool, [&](const std::string& characters) { return candidate.find_first_of(characters) != std::string::npos; });
}

}  // namespace

std::vector<std::string> classes(const Options& options) {
    std::vector<std::string> out{std::string(lowercase), std::string(uppercase)};
    if (options.numbers) out.emplace_back(digits);
    if (options.symbols) out.emplace_back(symbols);
    if (options.avoidAmbiguous)
        for (std::string& characters : out)
            std::erase_if(characters, [](char c) { return ambiguous.find(c) != std::string_view::npos; });
    return out;
}

std::string password(const Options& options, RandomSource& random) {
    const std::vector<std::string> pool = classes(options);
    std::string characters;
    for (const std::string& chars : pool) characters += chars;
    const std::int64_t length = std::max<std::int64_t>(options.length, std::int64_t(pool.size()));
    for (;;) {
        std::string candidate;
        for (std::int64_t i = 0; i < length; ++i) candidate += characters[boundedDraw(random, characters.size())];
        if (holdsEveryClass(candidate, pool)) return candidate;
    }
}

std::string passphrase(const PassphraseOptions& options, std::span<const std::string_view> list, RandomSource& random) {
    if (list.empty()) return {};
    const std::int64_t count = std::max<std::int64_t>(options.words, 1);
    std::vector<std::string> words;
    for (std::int64_t i = 0; i < count; ++i) words.emplace_back(list[boundedDraw(random, list.size())]);
    if (options.capitalize)
        for (std::string& word : words)
            if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = char(word[0] - 'a' + 'A');
    if (options.addNumber) {
        const std::uint64_t at = boundedDraw(random, std::uint64_t(count));
        words[at] += char('0' + boundedDraw(random, 10));
    }
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += options.separator;
        out += words[i];
    }
    return out;
}

double entropy(std::int64_t length, const std::vector<std::int64_t>& classSizes) {
    double pool = 0;
    for (std::int64_t size : classSizes) pool += double(size);
    if (pool <= 0) return 0;
    const double n = double(length);
    // The share of all strings that miss no class: Σ over subsets T of (−1)^|T| ((N − s_T) / N)^n.
    double share = 0;
    const std::size_t k = classSizes.size();
    for (std::uint64_t subset = 0; subset < (std::uint64_t(1) << k); ++subset) {
        double left = pool;
        int members = 0;
        for (std::size_t c = 0; c < k; ++c)
            if (subset & (std::uint64_t(1) << c)) {
                left -= double(classSizes[c]);
                ++members;
            }
        share += (members % 2 ? -1.0 : 1.0) * std::pow(left / pool, n);
    }
    return n * std::log2(pool) + std::log2(share);
}

double entropy(const Options& options) {
    std::vector<std::int64_t> sizes;
    for (const std::string& characters : classes(options)) sizes.push_back(std::int64_t(characters.size()));
    return entropy(std::max<std::int64_t>(options.length, std::int64_t(sizes.size())), sizes);
}

std::string about(double value, std::string_view unit) {
    const double rounded = std::round(value);
    const double shown = std::max(rounded, 1.0);
    return "about " + Formatting::number(shown, std::nullopt, 0, Formatting::Density::regular) + " " +
           std::string(unit) + (rounded >= 2 ? "s" : "");
}

std::string timeToGuess(double bits) {
    const double s = std::pow(2.0, bits - 1) / kGuessesPerSecond;
    if (s < 1) return "less than a second";
    if (s < 60) return about(s, "second");
    if (s < 3600) return about(s / 60, "minute");
    if (s < 86400) return about(s / 3600, "hour");
    if (s < kYear) return about(s / 86400, "day");
    if (s < kYear * 1e3) return about(s / kYear, "year");
    if (s < kYear * 1e6) return "thousands of years";
    if (s < kYear * 1e9) return "millions of years";
    if (s < kYear * 13.8e9) return "billions of years";
    return "longer than the universe has existed";
}

}  // namespace nimbril::PasswordGenerator
