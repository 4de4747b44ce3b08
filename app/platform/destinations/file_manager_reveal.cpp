#include "app/platform/destinations/file_manager_reveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace nimbril {
namespace {

void openFolder(const std::filesystem::path& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace

void revealInFileManager(const std::filesystem::path& path) {
    revealInFileManager(std::vector<std::filesystem::path>{path});
}

void revealInFileManager(const std::vector<std::filesystem::path>& paths) {
    if (paths.empty()) return;
    QStringList uris;
    for (const auto& path : paths)
        uris.push_back(QUrl::fromLocalFile(QString::fromStdString(path.lexically_normal().string())).toString());
    const std::filesystem::path folder = paths.front().lexically_normal().parent_path();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return openFolder(folder);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (finished->isError()) openFolder(folder);
    });
}

}  // namespace nimbril
