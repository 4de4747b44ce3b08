#include "app/platform/file_panels/qt_file_panels.h"

#include <QDir>
#include <QFileDialog>

namespace nimbril {

namespace {

QFileDialog* dialog(const QString& title) {
    auto* made = new QFileDialog(nullptr, title, QDir::homePath());
    made->setAttribute(Qt::WA_DeleteOnClose);
    made->setOptions(QFileDialog::DontUseNativeDialog);
    made->setWindowModality(Qt::ApplicationModal);
    return made;
}

void show(QFileDialog* shown) {
    shown->show();
    shown->raise();
    shown->activateWindow();
}

}  // namespace

void QtFilePanels::open(const Open& request, Opened done) {
    QFileDialog* panel = dialog(QString());
    panel->setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    panel->setNameFilter(QString::fromStdString(fileNameFilter(request.extensions)));
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, done = std::move(done)](int result) {
        std::vector<std::string> paths;
        if (result == QDialog::Accepted)
            for (const QString& chosen : panel->selectedFiles()) paths.push_back(chosen.toStdString());
        done(std::move(paths));
    });
    show(panel);
}

void QtFilePanels::save(const Save& request, Saved done) {
    QFileDialog* panel = dialog(QString::fromStdString(request.message));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QString::fromStdString(fileNameFilter(request.extensions)));
    panel->selectFile(QString::fromStdString(request.suggestedName));
    QObject::connect(panel, &QFileDialog::finished, panel, [panel, done = std::move(done)](int result) {
        const QStringList chosen = panel->selectedFiles();
        if (result != QDialog::Accepted || chosen.size() != 1) {
            done(std::nullopt);
            return;
        }
        done(chosen.front().toStdString());
    });
    show(panel);
}

}  // namespace nimbril
