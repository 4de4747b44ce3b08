#include "app/platform/pasteboard/qt_pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "app/base/utf8.h"
#include "app/platform/pasteboard/paste_text_reader.h"

namespace nimbril {
namespace {

QString qString(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Hands the clipboard a new content; it owns the data from then on.
void put(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard); }

}  // namespace

std::optional<std::string> QtPasteboard::plainText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}

void QtPasteboard::readPlainText(std::function<void(std::optional<std::string>)> answer) const {
    if (QGuiApplication::clipboard()->ownsClipboard()) {
        answer(plainText());
        return;
    }
    m_reader.read(false, [answer = std::move(answer)](SelectionBytes got) {
        if (got.outcome != SelectionBytes::Outcome::Read) return answer(std::nullopt);
        answer(withInvalidUtf8Replaced(got.bytes));
    });
}

void QtPasteboard::setPlainText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(qString(text));
    put(data);
}

void QtPasteboard::setConcealedText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(qString(text));
    data->setData(QString::fromLatin1(kConcealedType), QByteArray());
    data->setData(QString::fromLatin1(kPasswordHintType), QByteArrayLiteral("secret"));
    put(data);
}

void QtPasteboard::setImageFile(const std::string& path) {
    auto* data = new QMimeData;
    const QString file = qString(path);
    data->setUrls({QUrl::fromLocalFile(file)});
    const QImage image(file);
    if (!image.isNull()) data->setImageData(image);
    put(data);
}

void QtPasteboard::setSVG(const std::string& bytes) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    put(data);
}

}  // namespace nimbril
