#include "app/system/app_settings.h"

#include <limits>

namespace nimbril {
namespace {

// An integer that does not fit the setting counts as a value of another kind.
std::optional<int> storedInt(const DefaultsStore& defaults, std::string_view key) {
    const auto value = defaults.integerValue(key);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

// Assigns, writes through whether equal or not, and reports a change.
template <typename T, typename Write>
bool assign(T& field, const T& value, Write&& write) {
    const bool changed = !(field == value);
    field = value;
    write();
    return changed;
}

}  // namespace

std::string_view name(AppSettings::ExpandTrigger trigger) {
    return trigger == AppSettings::ExpandTrigger::click ? "click" : "hover";
}

AppSettings::AppSettings(DefaultsStore& defaults) : m_defaults(defaults) {
    m_expandTrigger = defaults.stringValue(kExpandTriggerKey) == "click" ? ExpandTrigger::click : ExpandTrigger::hover;
    m_hoverDelayMilliseconds = storedInt(defaults, kHoverDelayKey).value_or(90);
    m_peekEnabled = defaults.boolValue(kPeekEnabledKey).value_or(true);
    if (const auto data = defaults.dataValue(kWorkingHoursKey)) {
        if (auto hours = decodeWorkingHours(data->bytes)) m_workingHours = *hours;
    }
    m_displayMode = displayMode(defaults);
    m_fullscreenBehavior = fullscreenBehavior(defaults);
    m_hapticsEnabled = defaults.boolValue(kHapticsKey).value_or(true);
    m_hideFromScreenRecording = defaults.boolValue(kHideFromScreenRecordingKey).value_or(false);
    m_hasCompletedOnboarding = defaults.boolValue(kOnboardingKey).value_or(false);
    m_soundsEnabled = defaults.boolValue(kSoundsKey).value_or(true);
    m_attentionReminderMinutes = storedInt(defaults, kReminderMinutesKey).value_or(5);
    setToggleHotKey(hotKey(defaults, kToggleHotKeyKey, kDefaultToggleHotKey));
    setHideHotKey(hotKey(defaults, kHideHotKeyKey, kDefaultHideHotKey));
    setQuickAddHotKey(hotKey(defaults, kQuickAddHotKeyKey, std::nullopt));
}

NotchDisplayMode AppSettings::displayMode(DefaultsStore& defaults) {
    if (const auto stored = defaults.stringValue(kDisplayModeKey)) {
        if (const auto mode = notchDisplayModeNamed(*stored)) return *mode;
    }
    const auto legacy = defaults.stringValue(kLegacyDisplayModeKey);
    defaults.remove(kLegacyDisplayModeKey);
    if (legacy) {
        // The notch screen alone is no longer offered from the earlier setting.
        const auto mode = notchDisplayModeNamed(*legacy);
        if (mode && *mode != NotchDisplayMode::notchScreen) {
            defaults.set(kDisplayModeKey, std::string(name(*mode)));
            return *mode;
        }
    }
    return NotchDisplayMode::allScreens;
}

FullscreenBehavior AppSettings::fullscreenBehavior(DefaultsStore& defaults) {
    if (const auto stored = defaults.stringValue(kFullscreenKey)) {
        if (const auto behavior = fullscreenBehaviorNamed(*stored)) return *behavior;
    }
    const auto legacy = defaults.boolValue(kLegacyFullscreenKey);
    defaults.remove(kLegacyFullscreenKey);
    if (legacy == false) {
        defaults.set(kFullscreenKey, std::string(name(FullscreenBehavior::never)));
        return FullscreenBehavior::never;
    }
    return FullscreenBehavior::withoutNotch;
}

std::optional<KeyCombo> AppSettings::hotKey(const DefaultsStore& defaults, std::string_view key,
                                            const std::optional<KeyCombo>& fallback) {
    // Only stored data says anything about the shortcut: a value of another kind counts as
    // no data, so a stray entry does not cost the person their key. Data that is no combo
    // (the empty data of a cleared shortcut among it) is none.
    const auto data = defaults.dataValue(key);
    if (!data) return fallback;
    return decodeKeyCombo(data->bytes);
}

void AppSettings::persist(DefaultsStore& defaults, const std::optional<KeyCombo>& combo, std::string_view key) {
    defaults.set(key, DefaultsData{combo ? encodeKeyCombo(*combo) : std::string()});
}

bool AppSettings::setExpandTrigger(ExpandTrigger value) {
    return assign(m_expandTrigger, value, [&] { m_defaults.set(kExpandTriggerKey, std::string(name(value))); });
}

bool AppSettings::setHoverDelayMilliseconds(int value) {
    return assign(m_hoverDelayMilliseconds, value,
                  [&] { m_defaults.set(kHoverDelayKey, static_cast<std::int64_t>(value)); });
}

bool AppSettings::setPeekEnabled(bool value) {
    return assign(m_peekEnabled, value, [&] { m_defaults.set(kPeekEnabledKey, value); });
}

bool AppSettings::setWorkingHours(const WorkingHours& value) {
    return assign(m_workingHours, value,
                  [&] { m_defaults.set(kWorkingHoursKey, DefaultsData{encodeWorkingHours(value)}); });
}

bool AppSettings::setDisplayMode(NotchDisplayMode value) {
    return assign(m_displayMode, value, [&] { m_defaults.set(kDisplayModeKey, std::string(name(value))); });
}

bool AppSettings::setFullscreenBehavior(FullscreenBehavior value) {
    return assign(m_fullscreenBehavior, value, [&] { m_defaults.set(kFullscreenKey, std::string(name(value))); });
}

bool AppSettings::setHapticsEnabled(bool value) {
    return assign(m_hapticsEnabled, value, [&] { m_defaults.set(kHapticsKey, value); });
}

bool AppSettings::setHideFromScreenRecording(bool value) {
    return assign(m_hideFromScreenRecording, value, [&] { m_defaults.set(kHideFromScreenRecordingKey, value); });
}

bool AppSettings::setToggleHotKey(const std::optional<KeyCombo>& value) {
    return assign(m_toggleHotKey, value, [&] { persist(m_defaults, value, kToggleHotKeyKey); });
}

bool AppSettings::setHideHotKey(const std::optional<KeyCombo>& value) {
    return assign(m_hideHotKey, value, [&] { persist(m_defaults, value, kHideHotKeyKey); });
}

bool AppSettings::setQuickAddHotKey(const std::optional<KeyCombo>& value) {
    return assign(m_quickAddHotKey, value, [&] { persist(m_defaults, value, kQuickAddHotKeyKey); });
}

bool AppSettings::setHasCompletedOnboarding(bool value) {
    return assign(m_hasCompletedOnboarding, value, [&] { m_defaults.set(kOnboardingKey, value); });
}

bool AppSettings::setSoundsEnabled(bool value) {
    return assign(m_soundsEnabled, value, [&] { m_defaults.set(kSoundsKey, value); });
}

bool AppSettings::setAttentionReminderMinutes(int value) {
    return assign(m_attentionReminderMinutes, value,
                  [&] { m_defaults.set(kReminderMinutesKey, static_cast<std::int64_t>(value)); });
}

NotchBehavior AppSettings::notchBehavior() const {
    NotchBehavior behavior;
    behavior.expandOnHover = m_expandTrigger == ExpandTrigger::hover;
    behavior.hoverDelay = m_hoverDelayMilliseconds > 0 ? m_hoverDelayMilliseconds / 1000.0 : 0.0;
    behavior.collapseDelay = 0.25;
    behavior.haptics = m_hapticsEnabled;
    behavior.hideFromScreenRecording = m_hideFromScreenRecording;
    return behavior;
}

}  // namespace nimbril
