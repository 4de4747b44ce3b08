#include "app/render/layouts/note/note_draft.h"

namespace nimbril {

NoteDraft::NoteDraft(Scheduler& scheduler, std::string text)
    : m_scheduler(scheduler), m_save(scheduler), m_copiedReset(scheduler), m_draft(text), m_lastSent(std::move(text)) {}

void NoteDraft::edit(std::string text) {
    if (text == m_draft) return;
    setDraft(std::move(text));
}

void NoteDraft::adopt(const std::string& text) {
    if (m_draft == text) return;
    // Unsent writing wins: it goes out with the next save and replaces the producer's text.
    if (m_draft != m_lastSent) return;
    m_lastSent = text;
    setDraft(text);
}

void NoteDraft::startWriting() {
    if (m_writing) return;
    m_writing = true;
    onChange();
}

bool NoteDraft::stopWriting() {
    m_save.cancel();
    send();
    if (!m_writing) return false;
    m_writing = false;
    onChange();
    return true;
}

void NoteDraft::markCopied(long long lineStart) {
    m_copied = lineStart;
    onChange();
    // A later copy moves the mark, so only the mark this copy set is cleared.
    m_copiedReset.schedule(kCopiedFor, [this, lineStart] {
        if (m_copied != lineStart) return;
        m_copied.reset();
        onChange();
    });
}

void NoteDraft::setDraft(std::string text) {
    m_draft = std::move(text);
    onChange();
    m_save.schedule(kSaveDelay, [this] { send(); });
}

void NoteDraft::send() {
    if (m_draft == m_lastSent) return;
    m_lastSent = m_draft;
    onSend(m_draft);
}

}  // namespace nimbril
