#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/base/wired.h"
#include "app/notch/options/option_typing.h"
#include "app/platform/scheduler.h"
#include "app/system/option_suggester.h"
#include "app/system/preference_backing.h"
#include "app/system/preference_definition.h"

namespace nimbril {

// One option of a source on a card's detail page: the value it shows, what each control
// writes, and the typing of its text field with suggestions. The stored value is read once,
// when the row is made; every change is written at once through the backing.
class OptionRow {
public:
    // Suggestions are asked for only once typing pauses this long.
    static constexpr double kSuggestionPause = 0.120;
    // A field that loses focus commits this long after, unless focus came back.
    static constexpr double kBlurCommitDelay = 0.200;

    OptionRow(PreferenceDefinition definition, std::shared_ptr<PreferenceBacking> backing, std::string sourceID,
              std::optional<OptionSuggester> suggester, Scheduler& scheduler);
    OptionRow(const OptionRow&) = delete;
    OptionRow& operator=(const OptionRow&) = delete;

    // The panel takes the keyboard while true.
    Wired<void(bool)> onNeedKeyboard{"OptionRow::onNeedKeyboard"};
    // The value or the typing state changed; the view redraws.
    std::function<void()> changed;

    const PreferenceDefinition& definition() const { return m_definition; }
    const std::optional<PreferenceValue>& value() const { return m_value; }
    const OptionTyping& typing() const { return m_typing; }

    std::string currentText() const;
    double currentNumber() const;
    bool currentFlag() const;
    // The text shown while not typing: lines of a multi-line option joined by "; ".
    std::string shownText() const;
    std::string placeholder() const;

    // A dropdown's choices, the one shown selected (the first until the person chooses), and
    // whether they fit as segments rather than a pop-up menu.
    std::vector<PreferenceDefinition::Choice> choices() const;
    std::string selectedChoice() const;
    bool choicesFitSegments() const;

    // A switch, a stepper press, a segment or a menu choice.
    void write(PreferenceValue value);

    void beginTyping();
    void finishTyping();
    void cancelTyping();
    void pick(const OptionSuggestion& suggestion);
    // Return in the field: the highlighted suggestion when one is shown, else the typed text.
    void submit();
    // An arrow key: the highlight moves by `step`, held to the list and never wrapping; false
    // when no suggestion is shown, so the key stays the field's.
    bool moveHighlight(int step);
    // The pointer rests on suggestion `index`.
    void highlight(int index);
    // The person typed; suggestions follow once typing pauses.
    void setDraft(std::string draft);
    // The text field gained or lost keyboard focus.
    void setFocused(bool focused);
    // An action asked to type into option `name`, starting with `text`; false when it names
    // another option, which keeps the request.
    bool takePendingEdit(const std::string& name, const std::string& text);

private:
    void endTyping();
    void suggest();
    void notify();

    PreferenceDefinition m_definition;
    std::shared_ptr<PreferenceBacking> m_backing;
    std::string m_sourceID;
    std::optional<OptionSuggester> m_suggester;
    std::optional<PreferenceValue> m_value;
    OptionTyping m_typing;
    bool m_focused = false;
    ScheduledTask m_suggestionWait;
    ScheduledTask m_blurWait;
    // Bumped by every new draft and by the end of typing, so a late answer is dropped; shared
    // with answers so one arriving after the row is gone finds nothing to change.
    std::shared_ptr<std::uint64_t> m_round = std::make_shared<std::uint64_t>(0);
};

}  // namespace nimbril
