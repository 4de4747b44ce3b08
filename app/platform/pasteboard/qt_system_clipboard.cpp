#include "app/platform/pasteboard/qt_system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace nimbril {
namespace {

const QMimeData* current() { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QtSystemClipboard::QtSystemClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_changes = QObject::connect(clipboard, &QClipboard::changed, [this, clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) ++m_count;
    });
}

QtSystemClipboard::~QtSystemClipboard() { QObject::disconnect(m_changes); }

std::vector<std::string> QtSystemClipboard::types() const {
    std::vector<std::string> list;
    if (const QMimeData* data = current())
        for (const QString& format : data->formats()) list.push_back(format.toStdString());
    return list;
}

std::vector<std::string> QtSystemClipboard::fileUrls() const {
    std::vector<std::string> files;
    const QMimeData* data = current();
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toString(QUrl::FullyEncoded).toStdString());
    return files;
}

std::optional<std::string> QtSystemClipboard::plainText() const {
    const QMimeData* data = current();
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}

std::optional<std::vector<std::uint8_t>> QtSystemClipboard::data(std::string_view type, std::size_t limit) const {
    const QMimeData* data = current();
    const QString format = qString(type);
    if (!data || !data->hasFormat(format)) return std::nullopt;
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) > limit) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void QtSystemClipboard::write(const ClipboardContent& content) {
    auto* data = new QMimeData;
    if (!content.fileUrls.empty()) {
        QList<QUrl> urls;
        for (const auto& url : content.fileUrls) urls.push_back(QUrl(qString(url)));
        data->setUrls(urls);
    }
    if (content.text) data->setText(qString(*content.text));
    for (const auto& form : content.forms)
        data->setData(qString(form.type), QByteArray(reinterpret_cast<const char*>(form.bytes.data()),
                                                     static_cast<qsizetype>(form.bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

}  // namespace nimbril
