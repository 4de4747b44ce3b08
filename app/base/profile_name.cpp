#include "app/base/profile_name.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uvernum.h>

#include <mutex>
#include <vector>

#include "app/base/dynamic_library.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril {
namespace {

#define NIMBRIL_SYMBOL_TEXT(name) #name
#define NIMBRIL_SYMBOL(name) NIMBRIL_SYMBOL_TEXT(name)

// ICU is loaded only when a name needs it: `vesk` starts without it, and in the application the
// library is already loaded, so this costs nothing there.
struct Icu {
    decltype(&u_charType) charType = nullptr;
    decltype(&ubrk_open) breakOpen = nullptr;
    decltype(&ubrk_first) breakFirst = nullptr;
    decltype(&ubrk_next) breakNext = nullptr;
    decltype(&ubrk_close) breakClose = nullptr;

    static const Icu* get() {
        static Icu icu;
        static std::once_flag once;
        std::call_once(once, [] {
            void* library = ::dlopen("libicuuc.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
            if (!library) return;
            const bool complete = loadSymbol(library, icu.charType, NIMBRIL_SYMBOL(u_charType)) &&
                                  loadSymbol(library, icu.breakOpen, NIMBRIL_SYMBOL(ubrk_open)) &&
                                  loadSymbol(library, icu.breakFirst, NIMBRIL_SYMBOL(ubrk_first)) &&
                                  loadSymbol(library, icu.breakNext, NIMBRIL_SYMBOL(ubrk_next)) &&
                                  loadSymbol(library, icu.breakClose, NIMBRIL_SYMBOL(ubrk_close));
            if (!complete) icu.charType = nullptr;
        });
        return icu.charType ? &icu : nullptr;
    }
};

bool keptInProfileName(char32_t cp) {
    if (cp == '-' || cp == '_') return true;
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
    const Icu* icu = Icu::get();
    // Without ICU every visible character is kept rather than every one dropped.
    if (!icu) return !isWhiteSpace(cp) && !(cp >= 0x80 && cp <= 0x9F);
    const auto mask = U_MASK(icu->charType(static_cast<UChar32>(cp)));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

}  // namespace

std::string cleanedProfileName(std::string_view raw) {
    constexpr auto kMaximum = static_cast<int32_t>(kProfileNameMaximumCharacters);
    std::string out;
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(raw, pos);
        if (cp == kInvalidCodePoint || !keptInProfileName(cp)) continue;
        out.append(raw.substr(start, pos - start));
    }
    if (codePointCount(out) <= kProfileNameMaximumCharacters) return out;

    const Icu* icu = Icu::get();
    if (!icu) return std::string(codePointPrefix(out, kProfileNameMaximumCharacters));
    std::u16string utf16;
    std::vector<std::size_t> byteOffset;  // of each UTF-16 unit in `out`
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t start = at;
        const char32_t cp = decodeUtf8(out, at);
        if (cp >= 0x10000) {
            utf16 += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            utf16 += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            byteOffset.insert(byteOffset.end(), {start, start});
        } else {
            utf16 += static_cast<char16_t>(cp);
            byteOffset.push_back(start);
        }
    }
    byteOffset.push_back(out.size());
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* characters =
        icu->breakOpen(UBRK_CHARACTER, "", utf16.data(), static_cast<int32_t>(utf16.size()), &status);
    if (U_FAILURE(status) || !characters) return std::string(codePointPrefix(out, kProfileNameMaximumCharacters));
    int32_t boundary = icu->breakFirst(characters);
    for (int32_t count = 0; count < kMaximum && boundary != UBRK_DONE; ++count) boundary = icu->breakNext(characters);
    icu->breakClose(characters);
    if (boundary == UBRK_DONE) return out;
    return out.substr(0, byteOffset[static_cast<std::size_t>(boundary)]);
}

}  // namespace nimbril
