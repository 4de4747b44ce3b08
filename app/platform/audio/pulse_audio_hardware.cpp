#include "app/platform/audio/pulse_audio_hardware.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "app/platform/audio/pulse_transport.h"

namespace nimbril {

struct PulseAudioHardware::Device {
    std::uint32_t index = 0;
    std::string name;
    std::string description;
    pa_cvolume volume{};
    bool muted = false;
    bool running = false;
    bool monitor = false;
    PulseDeviceTraits traits;

    AudioDevice device() const {
        return {index, name, description.empty() ? name : description, pulseTransport(traits)};
    }
};

// What the server's thread hands to the main thread: the connection's state, and the addresses
// that changed since the last delivery. The handlers themselves are touched on the main thread only.
struct PulseAudioHardware::Events : std::enable_shared_from_this<PulseAudioHardware::Events> {
    struct Listener {
        AudioAddress address;
        std::function<void()> changed;
    };

    Post post;
    std::mutex mutex;
    std::condition_variable stateChanged;
    pa_context_state_t state = PA_CONTEXT_UNCONNECTED;
    std::vector<AudioAddress> pending;
    bool posted = false;
    std::map<std::uint64_t, Listener> listeners;
    std::uint64_t nextListener = 0;

    void note(std::initializer_list<AudioAddress> changed) {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const AudioAddress& address : changed)
            if (std::find(pending.begin(), pending.end(), address) == pending.end()) pending.push_back(address);
        if (posted) return;
        posted = true;
        post([weak = weak_from_this()] {
            if (const auto events = weak.lock()) events->deliver();
        });
    }

    static bool matches(const AudioAddress& listened, const AudioAddress& changed) {
        // Being in use belongs to the device as a whole, whatever scope it was asked in.
        if (listened.property == AudioProperty::InUse)
            return changed.property == AudioProperty::InUse && listened.object == changed.object;
        return listened == changed;
    }

    void deliver() {
        std::vector<AudioAddress> changed;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            changed = std::exchange(pending, {});
            posted = false;
        }
        std::vector<std::uint64_t> due;
        for (const auto& [id, listener] : listeners)
            for (const AudioAddress& address : changed)
                if (matches(listener.address, address)) {
                    due.push_back(id);
                    break;
                }
        for (const std::uint64_t id : due) {
            const auto found = listeners.find(id);
            if (found == listeners.end()) continue;
            const auto handler = found->second.changed;
            handler();
        }
    }
};

namespace {

constexpr auto kAnswerWait = std::chrono::seconds(1);
constexpr auto kRetryEvery = std::chrono::seconds(5);
constexpr AudioAddress kDevicesAddress{AudioHardware::kSystemObject, AudioProperty::Devices, AudioScope::Global};
constexpr AudioAddress kDefaultOutputAddress{AudioHardware::kSystemObject, AudioProperty::DefaultOutput,
                                             AudioScope::Global};
constexpr AudioAddress kDefaultInputAddress{AudioHardware::kSystemObject, AudioProperty::DefaultInput,
                                            AudioScope::Global};

// One question to the server, answered on the server's thread.
template <typename T>
struct Answer {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    T value{};

    void finish() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        ready.notify_all();
    }
};

// Starts the question with the loop locked, waits a second at most for its answer, and cancels
// it when none came: the server's thread runs callbacks only while it holds the loop's lock, so
// once the lock is ours again nothing writes to the answer any more.
template <typename T, typename Start>
std::optional<T> ask(pa_threaded_mainloop* loop, Start start) {
    Answer<T> answer;
    pa_threaded_mainloop_lock(loop);
    pa_operation* operation = start(&answer);
    pa_threaded_mainloop_unlock(loop);
    if (!operation) return std::nullopt;
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(answer.mutex);
        done = answer.ready.wait_for(lock, kAnswerWait, [&answer] { return answer.done; });
    }
    pa_threaded_mainloop_lock(loop);
    if (!done) pa_operation_cancel(operation);
    pa_operation_unref(operation);
    pa_threaded_mainloop_unlock(loop);
    if (!done) return std::nullopt;
    return std::move(answer.value);
}

struct DeviceList {
    std::vector<PulseAudioHardware::Device> devices;
    bool failed = false;
};

struct Defaults {
    std::string output;
    std::string input;
};

std::string property(const pa_proplist* list, const char* key) {
    const char* value = list ? pa_proplist_gets(list, key) : nullptr;
    return value ? value : "";
}

void readState(PulseAudioHardware::Device& device, const pa_sink_info& info) {
    device.running = info.state == PA_SINK_RUNNING;
}

void readState(PulseAudioHardware::Device& device, const pa_source_info& info) {
    device.running = info.state == PA_SOURCE_RUNNING;
    device.monitor = info.monitor_of_sink != PA_INVALID_INDEX;
}

// One sink or source of a list; the list's end finishes the answer.
template <typename Info>
void collectDevice(pa_context*, const Info* info, int eol, void* userdata) {
    auto* answer = static_cast<Answer<DeviceList>*>(userdata);
    if (eol != 0 || !info) {
        answer->value.failed = eol < 0;
        answer->finish();
        return;
    }
    PulseAudioHardware::Device device;
    device.index = info->index;
    device.name = info->name ? info->name : "";
    device.description = info->description ? info->description : "";
    device.volume = info->volume;
    device.muted = info->mute != 0;
    device.traits.name = device.name;
    device.traits.bus = property(info->proplist, PA_PROP_DEVICE_BUS);
    device.traits.formFactor = property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR);
    device.traits.deviceClass = property(info->proplist, PA_PROP_DEVICE_CLASS);
    device.traits.factory = property(info->proplist, "factory.name");
    device.traits.profile = property(info->proplist, PA_PROP_DEVICE_PROFILE_NAME);
    device.traits.activePort = info->active_port && info->active_port->name ? info->active_port->name : "";
    device.traits.driver = info->driver ? info->driver : "";
    readState(device, *info);
    answer->value.devices.push_back(std::move(device));
}

void collectDefaults(pa_context*, const pa_server_info* info, void* userdata) {
    auto* answer = static_cast<Answer<std::optional<Defaults>>*>(userdata);
    if (info)
        answer->value = Defaults{info->default_sink_name ? info->default_sink_name : "",
                                 info->default_source_name ? info->default_source_name : ""};
    answer->finish();
}

void collectSuccess(pa_context*, int success, void* userdata) {
    auto* answer = static_cast<Answer<bool>*>(userdata);
    answer->value = success != 0;
    answer->finish();
}

void stateChanged(pa_context* context, void* userdata) {
    auto* events = static_cast<PulseAudioHardware::Events*>(userdata);
    const pa_context_state_t state = pa_context_get_state(context);
    bool lost = false;
    {
        const std::lock_guard<std::mutex> lock(events->mutex);
        lost = events->state == PA_CONTEXT_READY && state != PA_CONTEXT_READY;
        events->state = state;
    }
    events->stateChanged.notify_all();
    // A server that went away leaves no devices: the cards learn it as a change of the list.
    if (lost) events->note({kDevicesAddress, kDefaultOutputAddress, kDefaultInputAddress});
}

void eventArrived(pa_context*, pa_subscription_event_type_t type, std::uint32_t index, void* userdata) {
    auto* events = static_cast<PulseAudioHardware::Events*>(userdata);
    const unsigned facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const unsigned kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool listChanged = kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE;
    switch (facility) {
        case PA_SUBSCRIPTION_EVENT_SINK:
            if (listChanged)
                events->note({kDevicesAddress});
            else
                events->note({{index, AudioProperty::Volume, AudioScope::Output},
                              {index, AudioProperty::Mute, AudioScope::Output}});
            break;
        case PA_SUBSCRIPTION_EVENT_SOURCE:
            if (listChanged)
                events->note({kDevicesAddress});
            else
                events->note({{index, AudioProperty::Volume, AudioScope::Input},
                              {index, AudioProperty::Mute, AudioScope::Input},
                              {index, AudioProperty::InUse, AudioScope::Global}});
            break;
        case PA_SUBSCRIPTION_EVENT_SERVER:
            events->note({kDefaultOutputAddress, kDefaultInputAddress});
            break;
        case PA_SUBSCRIPTION_EVENT_CARD:
            // A card's profile decides which devices it offers and how they are attached.
            events->note({kDevicesAddress});
            break;
        default:
            break;
    }
}

}  // namespace

PulseAudioHardware::PulseAudioHardware(Post post, std::optional<std::string> server)
    : m_server(std::move(server)), m_events(std::make_shared<Events>()) {
    m_events->post = std::move(post);
    connect();
}

PulseAudioHardware::~PulseAudioHardware() {
    disconnect();
    if (m_loop) {
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }
}

bool PulseAudioHardware::isConnected() const {
    const std::lock_guard<std::mutex> lock(m_events->mutex);
    return m_context && m_events->state == PA_CONTEXT_READY;
}

void PulseAudioHardware::connect() {
    m_lastAttempt = std::chrono::steady_clock::now();
    if (!m_loop) {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop) return;
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
            return;
        }
    }
    pa_threaded_mainloop_lock(m_loop);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Nimbril");
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Nimbril", properties);
    pa_proplist_free(properties);
    int connected = -1;
    if (m_context) {
        {
            const std::lock_guard<std::mutex> lock(m_events->mutex);
            m_events->state = PA_CONTEXT_UNCONNECTED;
        }
        pa_context_set_state_callback(m_context, &stateChanged, m_events.get());
        pa_context_set_subscribe_callback(m_context, &eventArrived, m_events.get());
        connected =
            pa_context_connect(m_context, m_server ? m_server->c_str() : nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    }
    pa_threaded_mainloop_unlock(m_loop);
    if (connected < 0) return disconnect();

    bool ready = false;
    {
        std::unique_lock<std::mutex> lock(m_events->mutex);
        m_events->stateChanged.wait_for(lock, kAnswerWait, [this] {
            return m_events->state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(m_events->state);
        });
        ready = m_events->state == PA_CONTEXT_READY;
    }
    if (!ready) return disconnect();
    pa_threaded_mainloop_lock(m_loop);
    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                          PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_CARD);
    if (pa_operation* operation = pa_context_subscribe(m_context, mask, nullptr, nullptr))
        pa_operation_unref(operation);
    pa_threaded_mainloop_unlock(m_loop);
    m_events->note({kDevicesAddress, kDefaultOutputAddress, kDefaultInputAddress});
}

void PulseAudioHardware::disconnect() {
    if (!m_context) return;
    pa_threaded_mainloop_lock(m_loop);
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    pa_threaded_mainloop_unlock(m_loop);
    const std::lock_guard<std::mutex> lock(m_events->mutex);
    m_events->state = PA_CONTEXT_UNCONNECTED;
}

bool PulseAudioHardware::ensureConnected() {
    if (isConnected()) return true;
    disconnect();
    if (std::chrono::steady_clock::now() - m_lastAttempt < kRetryEvery) return false;
    connect();
    return isConnected();
}

std::vector<PulseAudioHardware::Device> PulseAudioHardware::read(AudioScope scope) {
    if (scope == AudioScope::Global || !ensureConnected()) return {};
    const auto list = ask<DeviceList>(m_loop, [this, scope](Answer<DeviceList>* answer) {
        return scope == AudioScope::Output
                   ? pa_context_get_sink_info_list(m_context, &collectDevice<pa_sink_info>, answer)
                   : pa_context_get_source_info_list(m_context, &collectDevice<pa_source_info>, answer);
    });
    if (!list || list->failed) return {};
    return list->devices;
}

std::optional<PulseAudioHardware::Device> PulseAudioHardware::find(std::uint32_t id, AudioScope scope) {
    for (Device& device : read(scope))
        if (device.index == id) return std::move(device);
    return std::nullopt;
}

std::optional<std::string> PulseAudioHardware::defaultName(AudioScope scope) {
    if (!ensureConnected()) return std::nullopt;
    const auto defaults = ask<std::optional<Defaults>>(m_loop, [this](Answer<std::optional<Defaults>>* answer) {
        return pa_context_get_server_info(m_context, &collectDefaults, answer);
    });
    if (!defaults || !*defaults) return std::nullopt;
    const std::string& name = scope == AudioScope::Output ? (*defaults)->output : (*defaults)->input;
    if (name.empty()) return std::nullopt;
    return name;
}

std::vector<AudioDevice> PulseAudioHardware::devices(AudioScope scope) {
    std::vector<AudioDevice> found;
    // A monitor repeats an output; it is no microphone.
    for (const Device& device : read(scope))
        if (!device.monitor) found.push_back(device.device());
    return found;
}

std::optional<AudioDevice> PulseAudioHardware::defaultDevice(AudioScope scope) {
    const auto name = defaultName(scope);
    if (!name) return std::nullopt;
    for (const Device& device : read(scope))
        if (device.name == *name && !device.monitor) return device.device();
    return std::nullopt;
}

bool PulseAudioHardware::makeDefaultOutput(std::uint32_t id) {
    const auto device = find(id, AudioScope::Output);
    if (!device) return false;
    const auto done = ask<bool>(m_loop, [this, &device](Answer<bool>* answer) {
        return pa_context_set_default_sink(m_context, device->name.c_str(), &collectSuccess, answer);
    });
    return done.value_or(false);
}

std::optional<double> PulseAudioHardware::volume(std::uint32_t id, AudioScope scope) {
    const auto device = find(id, scope);
    if (!device || !pa_cvolume_valid(&device->volume)) return std::nullopt;
    const double level = static_cast<double>(pa_cvolume_avg(&device->volume)) / PA_VOLUME_NORM;
    return std::clamp(level, 0.0, 1.0);
}

bool PulseAudioHardware::setVolume(std::uint32_t id, AudioScope scope, double volume) {
    auto device = find(id, scope);
    if (!device || device->volume.channels == 0 || std::isnan(volume)) return false;
    const double level = std::clamp(volume, 0.0, 1.0) * PA_VOLUME_NORM;
    pa_cvolume_set(&device->volume, device->volume.channels, static_cast<pa_volume_t>(std::lround(level)));
    const auto done = ask<bool>(m_loop, [this, &device, id, scope](Answer<bool>* answer) {
        return scope == AudioScope::Output
                   ? pa_context_set_sink_volume_by_index(m_context, id, &device->volume, &collectSuccess, answer)
                   : pa_context_set_source_volume_by_index(m_context, id, &device->volume, &collectSuccess, answer);
    });
    return done.value_or(false);
}

std::optional<bool> PulseAudioHardware::isMuted(std::uint32_t id, AudioScope scope) {
    const auto device = find(id, scope);
    if (!device) return std::nullopt;
    return device->muted;
}

bool PulseAudioHardware::setMuted(std::uint32_t id, AudioScope scope, bool muted) {
    if (!find(id, scope)) return false;
    const auto done = ask<bool>(m_loop, [this, id, scope, muted](Answer<bool>* answer) {
        return scope == AudioScope::Output
                   ? pa_context_set_sink_mute_by_index(m_context, id, muted ? 1 : 0, &collectSuccess, answer)
                   : pa_context_set_source_mute_by_index(m_context, id, muted ? 1 : 0, &collectSuccess, answer);
    });
    return done.value_or(false);
}

bool PulseAudioHardware::isSettable(std::uint32_t id, AudioProperty property, AudioScope scope) {
    if (property != AudioProperty::Volume && property != AudioProperty::Mute) return false;
    return find(id, scope).has_value();
}

bool PulseAudioHardware::isInUse(std::uint32_t id) {
    const auto device = find(id, AudioScope::Input);
    return device && device->running;
}

bool PulseAudioHardware::has(const AudioAddress& address) {
    switch (address.property) {
        case AudioProperty::Devices:
        case AudioProperty::DefaultOutput:
        case AudioProperty::DefaultInput:
            return address.object == kSystemObject && ensureConnected();
        case AudioProperty::Volume:
        case AudioProperty::Mute:
            return address.object != kSystemObject && find(address.object, address.scope).has_value();
        case AudioProperty::InUse:
            return address.object != kSystemObject && find(address.object, AudioScope::Input).has_value();
    }
    return false;
}

Subscription PulseAudioHardware::listen(const AudioAddress& address, std::function<void()> changed) {
    if (!has(address)) return {};
    const std::uint64_t id = m_events->nextListener++;
    m_events->listeners.emplace(id, Events::Listener{address, std::move(changed)});
    return Subscription([weak = std::weak_ptr<Events>(m_events), id] {
        if (const auto events = weak.lock()) events->listeners.erase(id);
    });
}

}  // namespace nimbril
