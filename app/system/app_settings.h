#pragma once

#include <optional>
#include <string_view>

#include "app/system/fullscreen_behavior.h"
#include "app/system/notch_behavior.h"
#include "app/system/notch_display_mode.h"
#include "app/platform/defaults/defaults_store.h"
#include "app/system/key_combo.h"
#include "app/model/working_hours.h"

namespace nimbril {

// The person's choices for the application as a whole. Every value is read once at
// construction and written through to the defaults store on every assignment; a setter
// returns whether the value changed, which is when observers are to be told.
class AppSettings {
public:
    enum class ExpandTrigger { hover, click };

    static constexpr std::string_view kExpandTriggerKey = "settings.expandTrigger";
    static constexpr std::string_view kHoverDelayKey = "settings.hoverDelayMs";
    static constexpr std::string_view kPeekEnabledKey = "settings.peekEnabled";
    static constexpr std::string_view kWorkingHoursKey = "settings.workingHours";
    static constexpr std::string_view kDisplayModeKey = "settings.screens";
    static constexpr std::string_view kFullscreenKey = "settings.fullscreen";
    static constexpr std::string_view kHapticsKey = "settings.hapticsEnabled";
    static constexpr std::string_view kHideFromScreenRecordingKey = "settings.hideFromScreenRecording";
    static constexpr std::string_view kToggleHotKeyKey = "settings.toggleHotKey";
    static constexpr std::string_view kHideHotKeyKey = "settings.hideHotKey";
    static constexpr std::string_view kQuickAddHotKeyKey = "settings.quickAddHotKey";
    static constexpr std::string_view kOnboardingKey = "settings.hasCompletedOnboarding";
    static constexpr std::string_view kSoundsKey = "settings.soundsEnabled";
    static constexpr std::string_view kReminderMinutesKey = "settings.attentionReminderMinutes";
    // Earlier keys, migrated once and then removed.
    static constexpr std::string_view kLegacyDisplayModeKey = "settings.displayMode";
    static constexpr std::string_view kLegacyFullscreenKey = "settings.hideOnExternalDisplaysInFullscreen";

    static constexpr KeyCombo kDefaultToggleHotKey{11, KeyCombo::kCommand | KeyCombo::kControl};
    static constexpr KeyCombo kDefaultHideHotKey{11, KeyCombo::kCommand | KeyCombo::kShift | KeyCombo::kOption};

    // Reads every value from `defaults` (which must outlive this object) and writes the
    // three hot keys back, so each has an explicit stored value after the first start.
    explicit AppSettings(DefaultsStore& defaults);

    DefaultsStore& defaults() const { return m_defaults; }

    ExpandTrigger expandTrigger() const { return m_expandTrigger; }
    int hoverDelayMilliseconds() const { return m_hoverDelayMilliseconds; }
    bool peekEnabled() const { return m_peekEnabled; }
    const WorkingHours& workingHours() const { return m_workingHours; }
    NotchDisplayMode displayMode() const { return m_displayMode; }
    FullscreenBehavior fullscreenBehavior() const { return m_fullscreenBehavior; }
    bool hapticsEnabled() const { return m_hapticsEnabled; }
    bool hideFromScreenRecording() const { return m_hideFromScreenRecording; }
    const std::optional<KeyCombo>& toggleHotKey() const { return m_toggleHotKey; }
    const std::optional<KeyCombo>& hideHotKey() const { return m_hideHotKey; }
    const std::optional<KeyCombo>& quickAddHotKey() const { return m_quickAddHotKey; }
    bool hasCompletedOnboarding() const { return m_hasCompletedOnboarding; }
    bool soundsEnabled() const { return m_soundsEnabled; }
    int attentionReminderMinutes() const { return m_attentionReminderMinutes; }

    bool setExpandTrigger(ExpandTrigger value);
    bool setHoverDelayMilliseconds(int value);
    bool setPeekEnabled(bool value);
    bool setWorkingHours(const WorkingHours& value);
    bool setDisplayMode(NotchDisplayMode value);
    bool setFullscreenBehavior(FullscreenBehavior value);
    bool setHapticsEnabled(bool value);
    bool setHideFromScreenRecording(bool value);
    bool setToggleHotKey(const std::optional<KeyCombo>& value);
    bool setHideHotKey(const std::optional<KeyCombo>& value);
    bool setQuickAddHotKey(const std::optional<KeyCombo>& value);
    bool setHasCompletedOnboarding(bool value);
    bool setSoundsEnabled(bool value);
    bool setAttentionReminderMinutes(int value);

    // Derived from the trigger, the hover delay (a negative delay counts as none), haptics
    // and screen-recording values; the collapse delay is fixed.
    NotchBehavior notchBehavior() const;

    // Reading single values with the migrations of earlier keys; used by the constructor.
    static NotchDisplayMode displayMode(DefaultsStore& defaults);
    static FullscreenBehavior fullscreenBehavior(DefaultsStore& defaults);
    static std::optional<KeyCombo> hotKey(const DefaultsStore& defaults, std::string_view key,
                                          const std::optional<KeyCombo>& fallback);
    // None is stored as empty data, so a cleared shortcut stays cleared.
    static void persist(DefaultsStore& defaults, const std::optional<KeyCombo>& combo, std::string_view key);

private:
    DefaultsStore& m_defaults;
    ExpandTrigger m_expandTrigger = ExpandTrigger::hover;
    int m_hoverDelayMilliseconds = 90;
    bool m_peekEnabled = true;
    WorkingHours m_workingHours;
    NotchDisplayMode m_displayMode = NotchDisplayMode::allScreens;
    FullscreenBehavior m_fullscreenBehavior = FullscreenBehavior::withoutNotch;
    bool m_hapticsEnabled = true;
    bool m_hideFromScreenRecording = false;
    std::optional<KeyCombo> m_toggleHotKey;
    std::optional<KeyCombo> m_hideHotKey;
    std::optional<KeyCombo> m_quickAddHotKey;
    bool m_hasCompletedOnboarding = false;
    bool m_soundsEnabled = true;
    int m_attentionReminderMinutes = 5;
};

std::string_view name(AppSettings::ExpandTrigger trigger);

}  // namespace nimbril
