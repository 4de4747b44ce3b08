#include "app/system/app_profile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "app/system/defaults_suites.h"
#include "app/system/support_paths.h"

namespace nimbril::AppProfile {
namespace {

constexpr int32_t kMaximumCharacters = 40;
constexpr std::string_view kProfileArgument = "--profile";

bool keeps(UChar32 c) {
    if (c == '_' || c == '-') return true;
    const int8_t type = u_charType(c);
    switch (type) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_COMBINING_SPACING_MARK:
        case U_DECIMAL_DIGIT_NUMBER:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::string> sanitized(std::string_view text) {
    const icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString kept;
    for (int32_t i = 0; i < input.length();) {
        const UChar32 c = input.char32At(i);
        if (keeps(c)) kept.append(c);
        i += U16_LENGTH(c);
    }
    if (kept.isEmpty()) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && characters) {
        characters->setText(kept);
        int32_t count = 0;
        int32_t boundary = characters->first();
        while (boundary != icu::BreakIterator::DONE && count < kMaximumCharacters) {
            boundary = characters->next();
            ++count;
        }
        if (boundary != icu::BreakIterator::DONE) kept.truncate(boundary);
    } else if (kept.countChar32() > kMaximumCharacters) {
        kept.truncate(kept.moveIndex32(0, kMaximumCharacters));
    }
    std::string result;
    kept.toUTF8String(result);
    return result;
}

std::optional<std::string> resolveName(const ProfileInputs& inputs) {
    if (inputs.hostsUnitTests) return std::string("unit-tests");

    const auto& args = inputs.arguments;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != kProfileArgument) continue;
        // Only the first "--profile" counts; as the last argument it names nothing.
        if (i + 1 < args.size()) return sanitized(args[i + 1]);
        break;
    }

    if (inputs.environmentProfile) {
        if (auto cleaned = sanitized(*inputs.environmentProfile)) return cleaned;
    }

    const std::string prefix = std::string(kApplicationIdentifier) + ".";
    const std::string& identifier = inputs.applicationIdentifier;
    if (identifier.size() > prefix.size() && identifier.compare(0, prefix.size(), prefix) == 0)
        return sanitized(std::string_view(identifier).substr(prefix.size()));
    return std::nullopt;
}

ProfileInputs processInputs() {
    ProfileInputs inputs;
    inputs.hostsUnitTests = std::getenv("XCTestConfigurationFilePath") != nullptr;
    inputs.environmentProfile = SupportPaths::processEnvironment("NIMBRIL_PROFILE");
    inputs.applicationIdentifier = std::string(kApplicationIdentifier);

    // The command line as the kernel keeps it, so no caller has to hand argv down.
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    std::size_t begin = 0;
    while (begin < raw.size()) {
        std::size_t nul = raw.find('\0', begin);
        if (nul == std::string::npos) nul = raw.size();
        inputs.arguments.emplace_back(raw, begin, nul - begin);
        begin = nul + 1;
    }
    return inputs;
}

const std::optional<std::string>& name() {
    static const std::optional<std::string> profile = resolveName(processInputs());
    return profile;
}

const std::shared_ptr<DefaultsStore>& defaults() {
    static const std::shared_ptr<DefaultsStore> store = DefaultsSuites::open(profiled(kSettingsSuite));
    return store;
}

std::string profiled(std::string_view baseName, const std::optional<std::string>& profile) {
    std::string result(baseName);
    if (profile) {
        result += ".profile.";
        result += *profile;
    }
    return result;
}

}  // namespace nimbril::AppProfile
