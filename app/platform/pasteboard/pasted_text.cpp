#include "app/platform/pasteboard/pasted_text.h"

#include <QStringDecoder>

namespace nimbril {

PastedText PastedText::of(SelectionBytes read) {
    if (read.outcome != SelectionBytes::Outcome::Read) return {read.outcome, {}, nullptr};
    // Stateless, so that a sequence the text ends in before it is whole becomes a U+FFFD too,
    // instead of waiting for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(read.bytes.data(), qsizetype(read.bytes.size())));
    if (utf8.hasError()) {
        const QByteArray replaced = text.toUtf8();
        read.bytes.assign(replaced.constData(), std::size_t(replaced.size()));
    }
    return {read.outcome, std::move(text), std::make_shared<const std::string>(std::move(read.bytes))};
}

}  // namespace nimbril
