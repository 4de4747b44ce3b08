#include "app/notch/options/option_row.h"

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"

#include <algorithm>

namespace nimbril {

namespace {

// Segments hold at most this many choices, each titled in at most this many characters.
constexpr std::size_t kMaxSegments = 3;
constexpr std::size_t kMaxSegmentTitle = 10;

bool isLineBreakOrSpace(char32_t c) { return isWhiteSpace(c) || c == U'\n' || c == U'\r'; }

// The typed text as committed: trimmed, and any trailing commas of an unfinished list entry
// dropped together with the spaces around them.
std::string committedText(std::string_view draft) {
    std::string_view text = trimmedBy(draft, isLineBreakOrSpace);
    while (!text.empty() && text.back() == ',') {
        text.remove_suffix(1);
        text = trimmedHorizontalSpace(text);
    }
    return std::string(text);
}

}  // namespace

OptionRow::OptionRow(PreferenceDefinition definition, std::shared_ptr<PreferenceBacking> backing, std::string sourceID,
                     std::optional<OptionSuggester> suggester, Scheduler& scheduler)
    : m_definition(std::move(definition)),
      m_backing(std::move(backing)),
      m_sourceID(std::move(sourceID)),
      m_suggester(std::move(suggester)),
      m_suggestionWait(scheduler),
      m_blurWait(scheduler) {
    m_value = m_backing->preferenceValue(m_definition.name, m_sourceID);
    if (!m_value) m_value = m_definition.defaultValue;
}

std::string OptionRow::currentText() const {
    const std::string* text = m_value ? std::get_if<std::string>(&*m_value) : nullptr;
    return text ? *text : std::string();
}

double OptionRow::currentNumber() const {
    const double* number = m_value ? std::get_if<double>(&*m_value) : nullptr;
    return number ? *number : 0;
}

bool OptionRow::currentFlag() const {
    const bool* flag = m_value ? std::get_if<bool>(&*m_value) : nullptr;
    return flag ? *flag : false;
}

std::string OptionRow::shownText() const {
    std::string text = currentText();
    if (!m_definition.multiline.value_or(false)) return text;
    std::string shown;
    for (char c : text) {
        if (c == '\n')
            shown += "; ";
        else
            shown += c;
    }
    return shown;
}

std::string OptionRow::placeholder() const {
    if (m_suggester) return m_suggester->prompt;
    return m_definition.placeholder.value_or(m_definition.title);
}

std::vector<PreferenceDefinition::Choice> OptionRow::choices() const {
    return m_definition.data.value_or(std::vector<PreferenceDefinition::Choice>{});
}

std::string OptionRow::selectedChoice() const {
    if (m_value && std::holds_alternative<std::string>(*m_value)) return currentText();
    const auto all = choices();
    return all.empty() ? std::string() : all.front().value;
}

bool OptionRow::choicesFitSegments() const {
    const auto all = choices();
    if (all.size() > kMaxSegments) return false;
    for (const auto& choice : all) {
        if (characterCount(choice.title) > kMaxSegmentTitle) return false;
    }
    return true;
}

void OptionRow::write(PreferenceValue value) {
    m_value = value;
    m_backing->setPreference(m_value, m_definition.name, m_sourceID);
    notify();
}

void OptionRow::beginTyping() {
    const std::string text = currentText();
    const bool list = m_suggester && m_suggester->isList;
    m_typing.draft = list && !text.empty() ? text + ", " : text;
    m_typing.suggestions.clear();
    m_typing.highlighted = 0;
    m_typing.isEditing = true;
    ++*m_round;
    m_suggestionWait.cancel();
    m_blurWait.cancel();
    onNeedKeyboard(true);
    notify();
}

void OptionRow::endTyping() {
    m_typing.isEditing = false;
    m_typing.suggestions.clear();
    ++*m_round;
    m_suggestionWait.cancel();
    m_blurWait.cancel();
    onNeedKeyboard(false);
}

void OptionRow::finishTyping() {
    if (!m_typing.isEditing) return;
    endTyping();
    const std::string text = committedText(m_typing.draft);
    if (text == currentText()) {
        notify();
        return;
    }
    if (text.empty()) {
        m_value = m_definition.defaultValue;
        m_backing->setPreference(std::nullopt, m_definition.name, m_sourceID);
        notify();
        return;
    }
    write(text);
}

void OptionRow::cancelTyping() {
    endTyping();
    notify();
}

void OptionRow::pick(const OptionSuggestion& suggestion) {
    m_typing.draft = m_suggester ? m_suggester->replacingEntry(m_typing.draft, suggestion.value) : suggestion.value;
    finishTyping();
}

void OptionRow::submit() {
    const auto& shown = m_typing.suggestions;
    if (m_typing.highlighted >= 0 && std::size_t(m_typing.highlighted) < shown.size()) {
        const OptionSuggestion chosen = shown[std::size_t(m_typing.highlighted)];
        pick(chosen);
        return;
    }
    finishTyping();
}

bool OptionRow::moveHighlight(int step) {
    if (m_typing.suggestions.empty()) return false;
    highlight(m_typing.highlighted + step);
    return true;
}

void OptionRow::highlight(int index) {
    if (m_typing.suggestions.empty()) return;
    const int clamped = std::clamp(index, 0, int(m_typing.suggestions.size()) - 1);
    if (clamped == m_typing.highlighted) return;
    m_typing.highlighted = clamped;
    notify();
}

void OptionRow::setDraft(std::string draft) {
    m_typing.draft = std::move(draft);
    suggest();
    notify();
}

void OptionRow::setFocused(bool focused) {
    m_focused = focused;
    if (focused) {
        m_blurWait.cancel();
        return;
    }
    m_blurWait.schedule(kBlurCommitDelay, [this] {
        if (!m_focused) finishTyping();
    });
}

bool OptionRow::takePendingEdit(const std::string& name, const std::string& text) {
    if (name != m_definition.name) return false;
    beginTyping();
    if (!text.empty()) setDraft(m_typing.draft + text);
    return true;
}

void OptionRow::suggest() {
    const std::uint64_t round = ++*m_round;
    m_suggestionWait.cancel();
    if (!m_typing.isEditing || !m_suggester) return;
    const std::string entry = m_suggester->entry(m_typing.draft);
    if (entry.empty()) {
        m_typing.suggestions.clear();
        return;
    }
    m_suggestionWait.schedule(kSuggestionPause, [this, entry, round] {
        if (round != *m_round || !m_typing.isEditing) return;
        OptionSuggester::Suggestions quick;
        if (m_suggester->instant) quick = m_suggester->instant(entry);
        m_typing.suggestions = quick;
        m_typing.highlighted = 0;
        notify();
        if (quick.size() >= OptionSuggester::kMaxSuggestions || !m_suggester->more) return;
        std::weak_ptr<std::uint64_t> alive = m_round;
        m_suggester->more(entry, [this, alive, round, quick](OptionSuggester::Suggestions more) {
            const std::shared_ptr<std::uint64_t> current = alive.lock();
            if (!current || *current != round || !m_typing.isEditing) return;
            m_typing.suggestions = OptionSuggester::merged(quick, more);
            notify();
        });
    });
}

void OptionRow::notify() {
    if (changed) changed();
}

}  // namespace nimbril
