#include "app/design/text_entry_qml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include "app/design/paste_notice.h"
#include "app/design/pasted_utf8.h"
#include "app/platform/pasteboard/qt_paste_text_reader.h"

namespace nimbril {

TextEntryQml* TextEntryQml::create(QQmlEngine*, QJSEngine*) {
    TextEntryQml* entry = &instance();
    QQmlEngine::setObjectOwnership(entry, QQmlEngine::CppOwnership);
    return entry;
}

TextEntryQml& TextEntryQml::instance() {
    static TextEntryQml entry;
    return entry;
}

void TextEntryQml::bindReader(PasteTextReader* reader) { m_reader = reader; }

void TextEntryQml::copy(const QString& text) const {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

std::optional<QString> TextEntryQml::problem(const PastedText& read, bool selection) {
    using Outcome = SelectionBytes::Outcome;
    switch (read.outcome) {
        case Outcome::NoAnswer:
            return selection ? QStringLiteral("The program holding the selection did not answer.")
                             : QStringLiteral("The program holding the clipboard did not answer.");
        case Outcome::TooLong:
            return QStringLiteral("The copied text is longer than %1 MiB, too long to paste.")
                .arg(qulonglong(kPasteLimit >> 20));
        case Outcome::BrokenOff:
            return QStringLiteral("The copied text broke off on its way; nothing was pasted.");
        case Outcome::NotOffered:
            return selection ? QStringLiteral("The selection holds no text that can be pasted.")
                             : QStringLiteral("The clipboard holds no text that can be pasted.");
        case Outcome::NotAsked:
            return selection ? QStringLiteral("The selection could not be read.")
                             : QStringLiteral("The clipboard could not be read.");
        case Outcome::Read:
        case Outcome::NoOwner:
            return std::nullopt;
    }
    return std::nullopt;
}

namespace {

PasteTextReader& qtReads() {
    static QtPasteTextReader reads(TextEntryQml::kPasteLimit);
    return reads;
}

void putIn(QQuickItem* field, const QString& text, int at) {
    // A paste that lands makes what the field said of an earlier one old news.
    PasteNotice::dismiss(field);
    if (text.isEmpty() || field->property("readOnly").toBool()) return;
    if (field->metaObject()->indexOfMethod("takePaste(QVariant,QVariant)") >= 0) {
        QMetaObject::invokeMethod(field, "takePaste", Q_ARG(QVariant, QVariant(text)), Q_ARG(QVariant, QVariant(at)));
        return;
    }
    if (at >= 0) {
        field->setProperty("cursorPosition", at);
    } else {
        const int start = field->property("selectionStart").toInt();
        const int end = field->property("selectionEnd").toInt();
        if (end > start) QMetaObject::invokeMethod(field, "remove", Q_ARG(int, start), Q_ARG(int, end));
    }
    QMetaObject::invokeMethod(field, "insert", Q_ARG(int, field->property("cursorPosition").toInt()),
                              Q_ARG(QString, text));
}

}  // namespace

void TextEntryQml::paste(QQuickItem* field, bool selection, int at) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!field || !clipboard || (selection && !clipboard->supportsSelection())) return;
    const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
    // What this program put there is its own, and Qt hands it over without asking anybody.
    const bool ours = selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (ours) {
        putIn(field, clipboard->text(mode), at);
        return;
    }
    PasteTextReader& reader = m_reader ? *m_reader : qtReads();
    reader.readPasted(selection, [field = QPointer<QQuickItem>(field), selection, at](PastedText got) {
        if (!field) return;
        if (got.outcome == SelectionBytes::Outcome::Read) {
            // What keeps the text as UTF-8 takes the form made with it instead of making it again.
            const PastedUtf8::Going going(got.text, got.utf8);
            putIn(field, got.text, at);
        } else if (const auto said = problem(got, selection)) {
            PasteNotice::show(field, *said);
        }
    });
}

}  // namespace nimbril
