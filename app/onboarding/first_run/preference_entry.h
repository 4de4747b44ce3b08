#pragma once

#include "app/onboarding/first_run/first_run.h"
#include "app/platform/scheduler.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The small form of the connect card that takes a pick's typed preferences. It keeps nothing
// but focus: every keystroke goes into the onboarding's entries, so the text survives the card
// being rebuilt and the notch closing. Keys typed while no field had focus wait in the model's
// pending entry and are moved into a field once the form has placed the focus itself.
class PreferenceEntry {
public:
    PreferenceEntry(FirstRun& firstRun, FirstRunPick pick, Scheduler& scheduler);

    const FirstRunPick& pick() const { return m_pick; }
    std::vector<PreferenceDefinition> definitions() const { return m_firstRun.preferences(m_pick); }

    // The source's id, ".", then the name: two picks asking for the same name stay apart.
    static std::string entryKey(const FirstRunPick& pick, const std::string& name);
    // The typed text of a field; a field never typed into reads empty.
    std::string entry(const std::string& name) const { return entry(m_firstRun, m_pick, name); }
    static std::string entry(const FirstRun& firstRun, const FirstRunPick& pick, const std::string& name);
    void setEntry(const std::string& name, std::string text);

    // Every entry holds something besides spaces and tabs (no definitions: true).
    bool canSave() const;
    static bool canSave(const FirstRun& firstRun, const FirstRunPick& pick);
    // The placeholder, else the title.
    static std::string prompt(const PreferenceDefinition& definition);
    // Only passwords hide what is typed; every other kind is typed as plain text.
    static bool isSecure(const PreferenceDefinition& definition) {
        return definition.type == PreferenceDefinition::Kind::password;
    }

    // Hands the trimmed entries, as strings over the alternative's typed values, to the model;
    // false (and nothing changes) while an entry is blank.
    bool save();
    // The same for the form of `pick`, whether or not it is on screen (Return pressed while no
    // field has the keys).
    static bool save(FirstRun& firstRun, const FirstRunPick& pick);
    // Saves the alternative's own values; nothing typed is used.
    void takeInstead();
    // Moves the pending keys into the focused field, else the first empty one, else the first.
    void takePending();

    // The form came on screen: the first empty field gets the focus after 0.12 s, and 0.04 s
    // later the pending keys are taken. Without waits (a still render) nothing is scheduled.
    void shown();
    bool hasFocused() const { return m_hasFocused; }
    const std::optional<std::string>& focused() const { return m_focused; }
    // The person moved the focus (a click, Tab) or it left the form.
    void setFocused(std::optional<std::string> name) { m_focused = std::move(name); }
    // Told when the form moves the focus itself.
    std::function<void()> onFocus;

private:
    std::optional<std::string> target() const;
    void focus(std::string name);

    FirstRun& m_firstRun;
    FirstRunPick m_pick;
    ScheduledTask m_wait;
    std::optional<std::string> m_focused;
    bool m_hasFocused = false;
    bool m_taking = false;
};

}  // namespace nimbril
