#include "app/tools/lorem/lorem_ipsum.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "app/base/enum_names.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/tools/kit/split_mix64.h"

namespace nimbril::LoremIpsum {
namespace {

constexpr std::array<std::string_view, 3> kUnitNames = {"paragraphs", "sentences", "words"};
constexpr std::uint64_t kSentenceLengths = 9;  // 6 to 14 words
constexpr std::uint64_t kCommaOdds = 9;

std::string_view drawnWord(RandomSource& random) { return vocabulary[boundedDraw(random, vocabulary.size())]; }

// Words joined by blanks, the first letter a capital, a full stop at the end.
std::string asSentence(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = char(out[0] - 'a' + 'A');
    return out + ".";
}

std::string joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

}  // namespace

std::string_view rawValue(Unit unit) { return enumName(kUnitNames, unit); }

std::optional<Unit> unitFromRawValue(std::string_view raw) { return enumFromName<Unit>(kUnitNames, raw); }

std::string counted(Unit unit, std::int64_t count) {
    const std::string_view plural = rawValue(unit);
    if (count == 1) return "1 " + std::string(plural.substr(0, plural.size() - 1));
    return std::to_string(count) + " " + std::string(plural);
}

std::string sentence(RandomSource& random) {
    const std::uint64_t k = boundedDraw(random, kSentenceLengths);
    const std::uint64_t length = k + 6;
    std::vector<std::string> words;
    for (std::uint64_t i = 0; i < length; ++i) {
        std::string word(drawnWord(random));
        if (i >= 2 && i < k + 4 && boundedDraw(random, kCommaOdds) == 0) word += ',';
        words.push_back(std::move(word));
    }
    return asSentence(words);
}

std::vector<std::string> sentences(std::int64_t count, bool startWithLorem, RandomSource& random) {
    std::vector<std::string> out;
    if (startWithLorem) out.emplace_back(classicSentence);
    while (std::int64_t(out.size()) < count) out.push_back(sentence(random));
    return out;
}

std::string generate(Unit unit, std::int64_t count, bool startWithLorem) {
    const std::int64_t c = std::max<std::int64_t>(count, 1);
    SplitMix64 random(seed);
    switch (unit) {
        case Unit::words: {
            std::vector<std::string> words;
            if (startWithLorem)
                for (std::size_t i = 0; i < std::min<std::size_t>(std::size_t(c), classicWords.size()); ++i)
                    words.emplace_back(classicWords[i]);
            while (std::int64_t(words.size()) < c) words.emplace_back(drawnWord(random));
            return asSentence(words);
        }
        case Unit::sentences:
            return joined(sentences(c, startWithLorem, random), " ");
        case Unit::paragraphs: {
            std::vector<std::string> paragraphs;
            for (std::int64_t p = 0; p < c; ++p) {
                const std::int64_t length = 4 + std::int64_t(random.next() >> 62);
                paragraphs.push_back(joined(sentences(length, startWithLorem && p == 0, random), " "));
            }
            return joined(paragraphs, "\n\n");
        }
    }
    return {};
}

Stats stats(std::string_view text) {
    Stats out;
    bool inWord = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const bool space = isWhiteSpace(decodeUtf8(text, pos));
        if (!space && !inWord) ++out.words;
        inWord = !space;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters) {
        out.characters = std::int64_t(codePointCount(text));
        return out;
    }
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    characters->setText(unicode);
    for (int32_t at = characters->next(); at != icu::BreakIterator::DONE; at = characters->next()) ++out.characters;
    return out;
}

}  // namespace nimbril::LoremIpsum
