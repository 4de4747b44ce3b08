#include "app/platform/pasteboard/qt_paste_text_reader.h"

#include <QClipboard>
#include <QGuiApplication>

namespace nimbril {

void QtPasteTextReader::read(bool selection, std::function<void(SelectionBytes)> answer) {
    using Outcome = SelectionBytes::Outcome;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (selection && !clipboard->supportsSelection())) return answer({Outcome::NoOwner, {}});
    const QByteArray text = clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard).toUtf8();
    if (text.isEmpty()) return answer({Outcome::NotOffered, {}});
    if (std::size_t(text.size()) > m_limit) return answer({Outcome::TooLong, {}});
    answer({Outcome::Read, text.toStdString()});
}

void QtPasteTextReader::readPasted(bool selection, std::function<void(PastedText)> answer) {
    read(selection, [answer = std::move(answer)](SelectionBytes got) { answer(PastedText::of(std::move(got))); });
}

}  // namespace nimbril
