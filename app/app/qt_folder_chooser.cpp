#include "app/app/qt_folder_chooser.h"

#include <QFileDialog>

namespace nimbril {

AskingFolderAccess::Chooser qtFolderChooser() {
    return [](const std::filesystem::path& start, const std::string& message,
              std::function<void(std::optional<std::filesystem::path>)> done) {
        auto* dialog =
            new QFileDialog(nullptr, QString::fromStdString(message), QString::fromStdString(start.string()));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        // Qt's own dialog: only it takes the button's words.
        dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Allow"));
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
            const QStringList chosen = dialog->selectedFiles();
            if (result != QDialog::Accepted || chosen.size() != 1) {
                done(std::nullopt);
                return;
            }
            done(std::filesystem::path(chosen.front().toStdString()));
        });
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    };
}

}  // namespace nimbril
