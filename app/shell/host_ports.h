#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/model/store/vesk.h"
#include "app/model/store/vesk_source.h"
#include "app/model/vesk_action.h"
#include "app/runtime/installed_extension.h"
#include "app/sources/source_demand.h"
#include "app/sources/source_descriptor.h"
#include "app/system/preference_backing.h"

namespace nimbril {

class ExtensionHost;
class SourceHost;

// What the shell asks of the host of the built-in sources.
class BuiltinSourcesPort {
public:
    virtual ~BuiltinSourcesPort() = default;
    // True when the press belongs to a built-in source (dropped when that source is not running).
    virtual bool perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) = 0;
    virtual void sync(const std::unordered_set<std::string>& placedKeys) = 0;
    virtual void updateDemand(const std::map<std::string, SourceDemand>& demand) = 0;
    virtual std::optional<VeskSource> veskSource(std::string_view sourceID) const = 0;
    virtual const std::vector<SourceDescriptor>& descriptors() const = 0;
    virtual std::shared_ptr<PreferenceBacking> backing() = 0;

    bool isBuiltin(std::string_view sourceID) const;
};

// What the shell asks of the extension host.
class ExtensionsPort {
public:
    virtual ~ExtensionsPort() = default;
    // Answers a held HTTP request of a card posted over HTTP, or hands the press to the card's
    // extension.
    virtual void perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) = 0;
    // Ends every HTTP request held for an answer on the card with 410 Gone; nothing without a server.
    virtual void releaseHolds(const std::string& veskID) = 0;
    virtual const std::vector<InstalledExtension>& extensions() const = 0;
    virtual void setEnabled(bool enabled, const std::string& id) = 0;
    virtual const std::set<std::string>& needsSetupIDs() const = 0;
    // The card source of an installed extension; none for an id nothing installed has.
    virtual std::optional<VeskSource> veskSource(const std::string& extensionID) const = 0;
    virtual std::shared_ptr<PreferenceBacking> backing() = 0;

    const InstalledExtension* installed(const std::string& id) const;
};

// The ports over the application's own hosts, which must outlive them.
class SourceHostPort final : public BuiltinSourcesPort {
public:
    explicit SourceHostPort(SourceHost& host) : m_host(host) {}
    bool perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) override;
    void sync(const std::unordered_set<std::string>& placedKeys) override;
    void updateDemand(const std::map<std::string, SourceDemand>& demand) override;
    std::optional<VeskSource> veskSource(std::string_view sourceID) const override;
    const std::vector<SourceDescriptor>& descriptors() const override;
    std::shared_ptr<PreferenceBacking> backing() override;

private:
    SourceHost& m_host;
};

class ExtensionHostPort final : public ExtensionsPort {
public:
    explicit ExtensionHostPort(ExtensionHost& host) : m_host(host) {}
    void perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) override;
    void releaseHolds(const std::string& veskID) override;
    const std::vector<InstalledExtension>& extensions() const override;
    void setEnabled(bool enabled, const std::string& id) override;
    const std::set<std::string>& needsSetupIDs() const override;
    std::optional<VeskSource> veskSource(const std::string& extensionID) const override;
    std::shared_ptr<PreferenceBacking> backing() override;

private:
    ExtensionHost& m_host;
};

}  // namespace nimbril
