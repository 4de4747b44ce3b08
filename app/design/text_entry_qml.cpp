#include "app/design/text_entry_qml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStringDecoder>

namespace nimbril {

TextEntryQml* TextEntryQml::create(QQmlEngine*, QJSEngine*) {
    static TextEntryQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

void TextEntryQml::copy(const QString& text) const {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

namespace {

struct PastedBytesReader {
    const void* owner = nullptr;
    TextEntryQml::PastedBytes read;
};

PastedBytesReader& reader() {
    static PastedBytesReader reader;
    return reader;
}

}  // namespace

void TextEntryQml::setPastedBytes(const void* owner, PastedBytes read) { reader() = {owner, std::move(read)}; }

void TextEntryQml::clearPastedBytes(const void* owner) {
    if (reader().owner == owner) reader() = {};
}

QString TextEntryQml::pasteText(bool selection) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (selection && !clipboard->supportsSelection())) return {};
    const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
    // Another program's text as the bytes it gave, read as UTF-8 with a byte order mark at its
    // start kept, which Qt's reading of a text drops. What this program put there is its own.
    const bool ours = selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!ours && reader().read) {
        const SelectionBytes read = reader().read(selection);
        if (read.outcome == SelectionBytes::Outcome::Read) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            return utf8.decode(QByteArrayView(read.bytes.data(), qsizetype(read.bytes.size())));
        }
        // Qt would wait for the same program, or read the same text, a second time.
        if (!read.mayBeReadOtherwise()) return {};
    }
    return clipboard->text(mode);
}

}  // namespace nimbril
