#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/system/service_access.h"

namespace nimbril {

class ExtensionDirectory;
class PreferenceBacking;
struct InstalledExtension;
struct SourceDescriptor;

// The "Who Sees What" section of a detail page: what the source or extension reads from its
// service, the ways it can be connected and which is in use, and how far it reaches.
struct AccessSection {
    // Who made it: the application's own makers, or someone else with the network addresses
    // its manifest permits, worded by hostDescription.
    struct Maker {
        enum class Kind { other, nimbril } kind = Kind::other;
        std::vector<std::string> hosts;

        static Maker nimbril() { return {Kind::nimbril, {}}; }
        static Maker other(std::vector<std::string> hosts) { return {Kind::other, std::move(hosts)}; }
        friend bool operator==(const Maker& a, const Maker& b) {
            return a.kind == b.kind && (a.kind == Kind::nimbril || a.hosts == b.hosts);
        }
    };

    ServiceAccess access;
    std::string service;  // the name when the access names no service
    Maker maker;
    std::set<std::string> inUse;  // the `uses` values of the ways in use now

    // One network permission entry as a phrase: "*", "{…}", "*.domain", else the entry itself.
    static std::string hostDescription(std::string_view entry);

    // An extension's section: sign-ins with a connection, stored secrets and the way its options
    // choose are in use; bundled extensions and "dev.nimbril." ids (any case) are the makers' own.
    static AccessSection forExtension(const ServiceAccess& access, const InstalledExtension& extension,
                                      const ExtensionDirectory& host);
    // A built-in source's section: made by the application, in use where a secret is stored.
    static AccessSection forBuiltin(const ServiceAccess& access, const SourceDescriptor& source,
                                    const PreferenceBacking& host);

    bool isInUse(const ServiceAccess::Way& way) const { return way.uses && inUse.contains(*way.uses); }
    // The title of the way at that position: only the first way has one.
    std::string wayTitle(std::size_t index) const;
    // The footer, hosts joined as the locale ("en", "de_DE", …; empty: the default) joins lists.
    std::string footer(std::string_view locale = {}) const;

    friend bool operator==(const AccessSection&, const AccessSection&) = default;
};

// The texts joined as the locale joins a list ("a, b, and c" in English).
std::string joinedList(const std::vector<std::string>& items, std::string_view locale = {});

}  // namespace nimbril
