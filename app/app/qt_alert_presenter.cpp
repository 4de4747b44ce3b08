#include "app/app/qt_alert_presenter.h"

#include "app/platform/menus/literal_label.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace nimbril {

std::size_t QtAlertPresenter::present(const ShellAlert& alert) {
    QMessageBox box;
    box.setWindowTitle("Nimbril");
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(alert.message));
    box.setInformativeText(QString::fromStdString(alert.informative));
    // One role for every button keeps them in the alert's order whatever the desktop's layout.
    std::vector<QPushButton*> buttons;
    // Titles name sources ("Mute R&D"): shown as they stand, as in the menus.
    for (const std::string& title : alert.buttons)
        buttons.push_back(box.addButton(literalLabel(title), QMessageBox::ActionRole));
    if (buttons.empty()) buttons.push_back(box.addButton("OK", QMessageBox::ActionRole));
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.front());
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return i;
    return 0;
}

}  // namespace nimbril
