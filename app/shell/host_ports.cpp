#include "app/shell/host_ports.h"

#include "app/runtime/extension_host.h"
#include "app/sources/source_host.h"

namespace nimbril {

bool BuiltinSourcesPort::isBuiltin(std::string_view sourceID) const {
    for (const SourceDescriptor& descriptor : descriptors())
        if (descriptor.id == sourceID) return true;
    return false;
}

const InstalledExtension* ExtensionsPort::installed(const std::string& id) const {
    for (const InstalledExtension& extension : extensions())
        if (extension.id() == id) return &extension;
    return nullptr;
}

bool SourceHostPort::perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) {
    return m_host.perform(action, card, input);
}

void SourceHostPort::sync(const std::unordered_set<std::string>& placedKeys) { m_host.sync(placedKeys); }

void SourceHostPort::updateDemand(const std::map<std::string, SourceDemand>& demand) { m_host.updateDemand(demand); }

std::optional<VeskSource> SourceHostPort::veskSource(std::string_view sourceID) const {
    return m_host.veskSource(sourceID);
}

const std::vector<SourceDescriptor>& SourceHostPort::descriptors() const { return m_host.descriptors(); }

std::shared_ptr<PreferenceBacking> SourceHostPort::backing() {
    // The host lives as long as the root that made this port; the options never outlive it.
    return std::shared_ptr<PreferenceBacking>(std::shared_ptr<void>{}, &m_host);
}

void ExtensionHostPort::perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) {
    m_host.perform(action, card, input);
}

void ExtensionHostPort::releaseHolds(const std::string& veskID) {
    if (WebhookServer* server = m_host.webhookServer()) server->releaseHolds(veskID);
}

const std::vector<InstalledExtension>& ExtensionHostPort::extensions() const { return m_host.extensions(); }

void ExtensionHostPort::setEnabled(bool enabled, const std::string& id) { m_host.setEnabled(enabled, id); }

const std::set<std::string>& ExtensionHostPort::needsSetupIDs() const { return m_host.needsSetupIDs(); }

std::optional<VeskSource> ExtensionHostPort::veskSource(const std::string& extensionID) const {
    if (!installed(extensionID)) return std::nullopt;
    return m_host.veskSource(extensionID);
}

std::shared_ptr<PreferenceBacking> ExtensionHostPort::backing() {
    return std::shared_ptr<PreferenceBacking>(std::shared_ptr<void>{}, &m_host);
}

}  // namespace nimbril
