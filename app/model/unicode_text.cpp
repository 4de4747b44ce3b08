#include "app/model/unicode_text.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace nimbril {

namespace {

// Creating a break iterator loads rules; each thread keeps one and reuses it.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    return iterator.get();
}

// ASCII text breaks between every byte except inside CR LF.
template <typename Sink>
void asciiBoundaries(std::string_view text, Sink&& sink) {
    std::size_t i = 0;
    while (i < text.size()) {
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        if (!sink(i)) return;
    }
}

// Calls sink(boundary) for every cluster end until it returns false.
template <typename Sink>
void boundaries(std::string_view text, Sink&& sink) {
    if (isAscii(text)) {
        asciiBoundaries(text, sink);
        return;
    }
    icu::BreakIterator* it = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (it == nullptr || U_FAILURE(status)) {
        utext_close(utext);
        // Without ICU every scalar counts as one character; nothing is lost.
        for (std::size_t i = 1; i <= text.size(); ++i)
            if ((i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) && !sink(i)) return;
        return;
    }
    it->setText(utext, status);
    it->first();
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next())
        if (!sink(static_cast<std::size_t>(b))) break;
    utext_close(utext);
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    boundaries(text, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string prefixCharacters(std::string text, std::size_t count) {
    if (text.size() <= count) return text;  // never more characters than bytes
    std::size_t seen = 0;
    std::size_t cut = text.size();
    boundaries(text, [&](std::size_t boundary) {
        if (++seen == count) {
            cut = boundary;
            return false;
        }
        return true;
    });
    if (count == 0) cut = 0;
    if (cut < text.size()) text.resize(cut);
    return text;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a == b) return true;
    if (isAscii(a) && isAscii(b)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeString left = nfd->normalize(unicode(a), status);
    icu::UnicodeString right = nfd->normalize(unicode(b), status);
    return U_SUCCESS(status) && left == right;
}

std::string canonicallyComposed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (isAscii(text) || U_FAILURE(status) || !isValidUtf8(text)) return std::string(text);
    const icu::UnicodeString composed = nfc->normalize(unicode(text), status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out;
    composed.toUTF8String(out);
    return out;
}

std::string lowercased(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString value = unicode(text);
    value.toLower(icu::Locale::getRoot());
    std::string out;
    value.toUTF8String(out);
    return out;
}

std::string uppercased(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    icu::UnicodeString value = unicode(text);
    value.toUpper(icu::Locale::getRoot());
    std::string out;
    value.toUTF8String(out);
    return out;
}

namespace detail {
void characterBoundaries(std::string_view text, void (*sink)(void*, std::size_t), void* context) {
    boundaries(text, [&](std::size_t b) {
        sink(context, b);
        return true;
    });
}
}  // namespace detail

bool isControlScalar(char32_t scalar) {
    const auto category = U_GET_GC_MASK(static_cast<UChar32>(scalar));
    return (category & (U_GC_CC_MASK | U_GC_CF_MASK)) != 0;
}

bool isAlphanumericScalar(char32_t scalar) {
    const auto category = U_GET_GC_MASK(static_cast<UChar32>(scalar));
    return (category & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

}  // namespace nimbril
