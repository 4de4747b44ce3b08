#include "app/platform/bluetooth/headphones.h"

#include <utility>

namespace nimbril {
namespace {

constexpr std::uint32_t kAudioMajorClass = 4;

}  // namespace

Headphones::Headphones(BluetoothDevices& devices) : m_devices(devices), m_pending(std::make_shared<Pending>()) {}

bool Headphones::isAudioClass(std::uint32_t deviceClass) { return ((deviceClass >> 8) & 0x1F) == kAudioMajorClass; }

void Headphones::askForAccess(std::function<void()> answered) {
    m_pending->answered = std::move(answered);
    m_devices.askForAccess([pending = std::weak_ptr<Pending>(m_pending), devices = &m_devices] {
        const auto alive = pending.lock();
        if (!alive || devices->access() == BluetoothAccess::NotAsked) return;
        if (auto answered = std::exchange(alive->answered, {})) answered();
    });
}

std::vector<PairedHeadphones> Headphones::disconnected() const {
    std::vector<PairedHeadphones> found;
    if (m_devices.access() != BluetoothAccess::Allowed) return found;
    for (const BluetoothDevice& device : m_devices.devices()) {
        const bool audio = isAudioClass(device.deviceClass) || device.icon.starts_with("audio-");
        if (!device.paired || device.connected || !audio || device.address.empty()) continue;
        found.push_back({device.address, device.name && !device.name->empty() ? *device.name : device.address});
    }
    return found;
}

void Headphones::connect(const std::string& address, std::function<void(bool)> done) {
    if (!m_devices.knows(address)) return done(false);
    m_pending->connecting[address] = std::move(done);
    const bool requested =
        m_devices.openConnection(address, [pending = std::weak_ptr<Pending>(m_pending), address](bool opened) {
            const auto alive = pending.lock();
            if (!alive) return;
            const auto found = alive->connecting.find(address);
            if (found == alive->connecting.end()) return;
            auto completion = std::move(found->second);
            alive->connecting.erase(found);
            completion(opened);
        });
    if (requested) return;
    const auto found = m_pending->connecting.find(address);
    if (found == m_pending->connecting.end()) return;
    auto completion = std::move(found->second);
    m_pending->connecting.erase(found);
    completion(false);
}

}  // namespace nimbril
