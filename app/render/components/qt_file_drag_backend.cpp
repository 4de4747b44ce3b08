#include "app/render/components/qt_file_drag_backend.h"

#include <cmath>

#include <QDrag>
#include <QIcon>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include "app/platform/destinations/file_manager_reveal.h"
#include "app/render/components/file_drag_gesture.h"

namespace nimbril {
namespace {

QIcon iconFor(const std::filesystem::path& file) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()));
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    return icon;
}

// The icons as the drag shows them: fanned from the pointer, which sits at the first one's centre.
QPixmap fannedIcons(const std::vector<std::filesystem::path>& files) {
    const auto frames = FileDragGesture::iconFrames({0, 0}, files.size());
    const double side = FileDragGesture::kIconSide;
    const double reach = frames.empty() ? side : frames.back().x + side / 2 + side;
    const int extent = int(std::ceil(reach));
    QPixmap picture(extent, extent);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (std::size_t i = 0; i < files.size(); ++i)
        iconFor(files[i]).paint(&painter,
                                QRect(int(frames[i].x + side / 2), int(frames[i].y + side / 2), int(side), int(side)));
    return picture;
}

}  // namespace

bool QtFileDragBackend::drag(const std::vector<std::filesystem::path>& files, double, double) {
    static QObject source;
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const auto& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    data->setUrls(urls);
    auto* drag = new QDrag(&source);
    drag->setMimeData(data);
    drag->setPixmap(fannedIcons(files));
    drag->setHotSpot(QPoint(int(FileDragGesture::kIconSide / 2), int(FileDragGesture::kIconSide / 2)));
    // Only copies are offered: the files stay where they are.
    const Qt::DropAction done = drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
    return done != Qt::IgnoreAction;
}

void QtFileDragBackend::reveal(const std::vector<std::filesystem::path>& files) { revealInFileManager(files); }

}  // namespace nimbril
