#include "app/settings/support/access_section.h"

#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "app/base/ascii.h"
#include "app/runtime/extension_directory.h"
#include "app/runtime/installed_extension.h"
#include "app/sources/source_descriptor.h"
#include "app/system/preference_backing.h"

namespace nimbril {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isKeyed(const std::string& uses) { return uses.find('=') != std::string::npos; }

}  // namespace

std::string AccessSection::hostDescription(std::string_view entry) {
    if (entry == "*") return "Anywhere on the internet";
    if (entry.size() >= 2 && entry.front() == '{' && entry.back() == '}')
        return "An address you give it in its settings";
    if (startsWith(entry, "*.")) return std::string(entry.substr(2)) + " and its subdomains";
    return std::string(entry);
}

AccessSection AccessSection::forExtension(const ServiceAccess& access, const InstalledExtension& extension,
                                          const ExtensionDirectory& host) {
    const ExtensionManifest& manifest = extension.manifest;
    const std::string& id = manifest.id;
    AccessSection section{access, manifest.title, Maker::other({}), {}};
    for (const ExtensionSignIn& signIn : host.signIns(id))
        if (!signIn.connections.empty()) section.inUse.insert("oauth." + signIn.provider);
    for (const ServiceAccess::Way& way : access.ways) {
        if (!way.uses || isKeyed(*way.uses) || startsWith(*way.uses, "oauth.")) continue;
        if (host.hasSecret(*way.uses, id)) section.inUse.insert(*way.uses);
    }
    const ServiceAccess::Way* chosen = access.chosenWay([&](const std::string& name) {
        return preferenceChoice(manifest.preferences, name, host.preferenceValue(name, id));
    });
    if (chosen && chosen->uses) section.inUse.insert(*chosen->uses);
    if (extension.origin == InstalledExtension::Origin::bundled || startsWith(asciiLowercased(id), "dev.nimbril.")) {
        section.maker = Maker::nimbril();
    } else {
        std::vector<std::string> hosts;
        if (manifest.permissions && manifest.permissions->network)
            for (const std::string& entry : *manifest.permissions->network) hosts.push_back(hostDescription(entry));
        section.maker = Maker::other(std::move(hosts));
    }
    return section;
}

AccessSection AccessSection::forBuiltin(const ServiceAccess& access, const SourceDescriptor& source,
                                        const PreferenceBacking& host) {
    AccessSection section{access, source.title, Maker::nimbril(), {}};
    for (const ServiceAccess::Way& way : access.ways)
        if (way.uses && host.hasSecret(*way.uses, source.id)) section.inUse.insert(*way.uses);
    return section;
}

std::string AccessSection::wayTitle(std::size_t index) const {
    if (index != 0) return {};
    return access.ways.size() > 1 ? "What admins can see, by how it\u2019s connected" : "What admins can see";
}

// Linux keeps keys and sign-ins in the desktop's keyring, and the machine is "this computer".
std::string AccessSection::footer(std::string_view locale) const {
    if (maker.kind == Maker::Kind::other) {
        if (maker.hosts.empty()) return "It reaches nothing on the internet. Keys and sign-ins stay in your keyring.";
        return "It reaches only " + joinedList(maker.hosts, locale) +
               ", from this computer. Keys and sign-ins stay in your keyring.";
    }
    const std::string name = access.service.value_or(service);
    const bool holdsKeys = std::any_of(access.ways.begin(), access.ways.end(),
                                       [](const ServiceAccess::Way& way) { return way.uses && !isKeyed(*way.uses); });
    if (holdsKeys)
        return "Nimbril talks to " + name +
               " straight from this computer, and keys and sign-ins stay in your keyring. Nothing goes through "
               "Nimbril\u2019s servers.";
    return "Nimbril talks to " + name + " straight from this computer. Nothing goes through Nimbril\u2019s servers.";
}

std::string joinedList(const std::vector<std::string>& items, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(std::string(locale).c_str());
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(where, status));
    std::vector<icu::UnicodeString> parts;
    for (const std::string& item : items) parts.push_back(icu::UnicodeString::fromUTF8(item));
    icu::UnicodeString out;
    if (formatter && U_SUCCESS(status)) formatter->format(parts.data(), int32_t(parts.size()), out, status);
    std::string text;
    if (!formatter || U_FAILURE(status)) {
        for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
        return text;
    }
    out.toUTF8String(text);
    return text;
}

}  // namespace nimbril
