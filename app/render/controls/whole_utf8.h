#pragma once

#include <QString>
#include <QStringDecoder>

#include <string_view>

namespace nimbril {

// A UTF-8 text as QML holds it, every character kept: QString::fromUtf8 drops a byte order mark
// at the start, and a field that shows the text back would then lose it.
inline QString wholeUtf8(std::string_view text) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

}  // namespace nimbril
