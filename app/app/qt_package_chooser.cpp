#include "app/app/qt_package_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace nimbril {

std::filesystem::path chosenPackage(const std::filesystem::path& chosen) {
    return chosen.filename() == "package.json" ? chosen.parent_path() : chosen;
}

std::function<void(std::function<void(std::optional<std::filesystem::path>)> done)> qtPackageChooser() {
    return [](std::function<void(std::optional<std::filesystem::path>)> done) {
        auto* dialog = new QFileDialog(nullptr, QStringLiteral("Install Extension"), QDir::homePath());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setOptions(QFileDialog::DontUseNativeDialog);
        dialog->setNameFilter(QStringLiteral("Extension packages (*.[nN][iI][mM][bB][rR][iI][lL] package.json)"));
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
            const QStringList chosen = dialog->selectedFiles();
            if (result != QDialog::Accepted || chosen.size() != 1) {
                done(std::nullopt);
                return;
            }
            done(chosenPackage(std::filesystem::path(chosen.front().toStdString())));
        });
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    };
}

}  // namespace nimbril
