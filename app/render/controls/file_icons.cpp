#include "app/render/controls/file_icons.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace nimbril {

QString fileIconPath(const std::filesystem::path& file, int pixels) {
    static const int sizes[] = {16, 22, 24, 32, 48, 64, 96, 256, 512};
    static const QStringList folders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons/Adwaita"), QStandardPaths::LocateDirectory);
    QStringList names;
    if (!file.has_extension()) {
        names = {QStringLiteral("folder")};
    } else {
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()), QMimeDatabase::MatchExtension);
        names = {type.iconName(), type.genericIconName(), QStringLiteral("application-x-generic")};
    }
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        QString best;
        for (const QString& folder : folders) {
            for (const int size : sizes) {
                for (const char* context : {"mimetypes", "places"}) {
                    const QString candidate =
                        QStringLiteral("%1/%2x%2/%3/%4.png").arg(folder).arg(size).arg(QLatin1String(context), name);
                    if (!QFileInfo::exists(candidate)) continue;
                    best = candidate;
                    if (size >= pixels) return best;
                }
            }
        }
        if (!best.isEmpty()) return best;
    }
    return {};
}

}  // namespace nimbril
