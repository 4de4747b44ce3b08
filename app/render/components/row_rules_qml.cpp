#include "app/render/components/row_rules_qml.h"

#include <QLocale>
#include <QQmlEngine>

#include "app/render/components/panel_row_rules.h"
#include "app/render/components/row_title.h"

namespace nimbril {

RowRulesQml* RowRulesQml::create(QQmlEngine*, QJSEngine*) {
    static RowRulesQml instance;
    QQmlEngine::setObjectOwnership(&instance, QQmlEngine::CppOwnership);
    return &instance;
}

double RowRulesQml::textMinimumWidth() const { return kRowTextMinimumWidth; }

QString RowRulesQml::shownTitle(const QString& title) const {
    return QString::fromStdString(shownRowTitle(title.toStdString()));
}

bool RowRulesQml::quietsPrimary(const VeskValue& vesk, bool rested) const {
    return vesk.get() && rowQuietsPrimary(*vesk.get(), rested);
}

bool RowRulesQml::tradesValueForActions(const VeskValue& vesk, bool hovering) const {
    return vesk.get() && rowTradesValueForActions(*vesk.get(), hovering);
}

QString RowRulesQml::moreText(int count) const { return tr("%1 more").arg(QLocale().toString(count)); }

QString RowRulesQml::moreSpoken(int count, const QString& title) const {
    return tr("%1 more in %2").arg(QString::number(count), title);
}

}  // namespace nimbril
