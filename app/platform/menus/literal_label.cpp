#include "app/platform/menus/literal_label.h"

namespace nimbril {

QString literalLabel(const std::string& title) {
    return QString::fromStdString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace nimbril
