#include "app/platform/x11/x11_system_clipboard.h"

#include <QUrl>

#include <utility>

#include "app/base/utf8.h"
#include "app/platform/x11/x11_selection_reader.h"

namespace nimbril {

struct X11SystemClipboard::State {
    SelectionFormsPlan plan;
    SelectionForms forms;
    std::int64_t count = 0;
    // Someone looks at the count: each copy is read from then on.
    bool watched = false;
    bool stale = false;
    bool reading = false;
    // This program took the clipboard while a read was under way: that read brings a copy ours
    // replaced, or ours itself, and neither is another program's new copy.
    bool overtaken = false;
};

X11SystemClipboard::X11SystemClipboard(X11SelectionReader& reader, SelectionFormsPlan plan, SystemClipboard& writes)
    : m_reader(reader), m_writes(writes), m_state(std::make_shared<State>()) {
    m_state->plan = std::move(plan);
    m_reader.onOwnerChange([this](bool ours) {
        State& state = *m_state;
        if (ours) {
            state.stale = false;
            if (state.reading) state.overtaken = true;
            return;
        }
        state.stale = true;
        readIfStale();
    });
}

X11SystemClipboard::~X11SystemClipboard() { m_reader.onOwnerChange({}); }

void X11SystemClipboard::readIfStale() const {
    State& state = *m_state;
    if (!state.watched || !state.stale || state.reading) return;
    state.stale = false;
    state.reading = true;
    m_reader.readForms(state.plan, [weak = std::weak_ptr<State>(m_state), this](SelectionForms read) {
        const auto state = weak.lock();
        if (!state) return;
        state->reading = false;
        const bool overtaken = std::exchange(state->overtaken, false);
        // A copy whose owner kept its forms, or that nobody owns any more, is no copy to keep.
        if (read.outcome == SelectionBytes::Outcome::Read && !overtaken) {
            state->forms = std::move(read);
            ++state->count;
        }
        // Taken again while this one was read: the newer copy is read now.
        readIfStale();
    });
}

std::int64_t X11SystemClipboard::changeCount() const {
    m_state->watched = true;
    readIfStale();
    return m_state->count;
}

std::vector<std::string> X11SystemClipboard::types() const { return m_state->forms.types; }

std::vector<std::string> X11SystemClipboard::fileUrls() const {
    std::vector<std::string> files;
    const auto list = m_state->forms.forms.find(std::string(ClipboardTypes::kUriList));
    if (list == m_state->forms.forms.end()) return files;
    const std::string_view lines = list->second;
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos) end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const QUrl url(QString::fromUtf8(line.data(), qsizetype(line.size())));
        if (url.isLocalFile()) files.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    }
    return files;
}

std::optional<std::string> X11SystemClipboard::plainText() const {
    const auto text = m_state->forms.forms.find(std::string(ClipboardTypes::kPlainText));
    if (text == m_state->forms.forms.end()) return std::nullopt;
    return withInvalidUtf8Replaced(text->second);
}

std::optional<std::vector<std::uint8_t>> X11SystemClipboard::data(std::string_view type, std::size_t limit) const {
    const auto form = m_state->forms.forms.find(std::string(type));
    if (form == m_state->forms.forms.end() || form->second.empty() || form->second.size() > limit) return std::nullopt;
    return std::vector<std::uint8_t>(form->second.begin(), form->second.end());
}

void X11SystemClipboard::write(const ClipboardContent& content) { m_writes.write(content); }

}  // namespace nimbril
