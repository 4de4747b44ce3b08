#include "app/system/app_profile.h"

#include <cstdlib>
#include <memory>

#include "app/base/file_bytes.h"
#include "app/base/profile_name.h"
#include "app/system/defaults_suites.h"
#include "app/system/support_paths.h"

namespace nimbril::AppProfile {
namespace {

constexpr std::string_view kProfileArgument = "--profile";

}  // namespace

std::optional<std::string> sanitized(std::string_view text) {
    std::string cleaned = cleanedProfileName(text);
    if (cleaned.empty()) return std::nullopt;
    return cleaned;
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
    inputs.environmentProfile = SupportFolder::processEnvironment(SupportFolder::kProfileVariable);
    inputs.applicationIdentifier = std::string(kApplicationIdentifier);

    // The command line as the kernel keeps it, so no caller has to hand argv down.
    const auto cmdline = readFileBytes("/proc/self/cmdline", kMaxDocumentFileBytes);
    const std::string raw = cmdline.ok() ? cmdline.value() : std::string();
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
