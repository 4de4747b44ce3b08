#include "tests/notch/model_checks.h"

#include <QAbstractItemModel>
#include <QString>

namespace nimbril::testing {

ModelWarnings::ModelWarnings() {
    lines().clear();
    m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) lines().push_back(message.toStdString());
    });
}

ModelWarnings::~ModelWarnings() { qInstallMessageHandler(m_previous); }

void countRowSignals(QAbstractItemModel& model, RowSignals& seen) {
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&seen] { ++seen.inserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&seen] { ++seen.removed; });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&seen] { ++seen.moved; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&seen] { ++seen.changed; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&seen] { ++seen.resets; });
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, [&seen] { ++seen.resets; });
}

std::string ModelWarnings::text() const {
    std::string all;
    for (const std::string& line : lines()) all += line + "\n";
    return all;
}

std::vector<std::string>& ModelWarnings::lines() {
    static std::vector<std::string> collected;
    return collected;
}

}  // namespace nimbril::testing
