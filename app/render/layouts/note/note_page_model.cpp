#include "app/render/layouts/note/note_page_model.h"

#include "app/model/note_content.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/layouts/note/note_draft.h"
#include "app/render/qml_module.h"

namespace nimbril {

NotePageModel::NotePageModel(QObject* parent) : QObject(parent) { begin({}); }

NotePageModel::~NotePageModel() = default;

QString NotePageModel::draft() const { return QString::fromStdString(m_draft->draft()); }

void NotePageModel::setText(const QString& text) {
    if (m_textSet) return;
    m_textSet = true;
    // The card's own text is where the page starts: nothing to send.
    begin(text.toStdString());
    emit changed();
}

void NotePageModel::begin(std::string text) {
    m_draft = std::make_unique<NoteDraft>(QmlModule::scheduler(), std::move(text));
    m_draft->onChange = [this] { emit changed(); };
    m_draft->onSend = [this](const std::string& sent) { emit send(QString::fromStdString(sent)); };
}

bool NotePageModel::isWriting() const { return m_draft->isWriting(); }
bool NotePageModel::isSavePending() const { return m_draft->isSavePending(); }

QVariant NotePageModel::copiedLine() const {
    const auto line = m_draft->copiedLine();
    return line ? QVariant(double(*line)) : QVariant();
}

void NotePageModel::edit(const QString& text) {
    m_textSet = true;
    m_draft->edit(text.toStdString());
}

void NotePageModel::adopt(const QString& text) { m_draft->adopt(text.toStdString()); }
void NotePageModel::startWriting() { m_draft->startWriting(); }
bool NotePageModel::stopWriting() { return m_draft->stopWriting(); }

void NotePageModel::copyLine(double lineStart, const QString& line) {
    QmlModule::services().pasteboard.setPlainText(NoteContent::copied(line.toStdString()));
    m_draft->markCopied(static_cast<long long>(lineStart));
}

}  // namespace nimbril
