#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QVariant>

#include <string>
#include <vector>

namespace nimbril {

// A list of values that QML reads through one role, each row known by a key that is unique in
// the list. A new list is applied row by row (removals, moves, inserts, changed values), never
// as a reset, so views keep their delegates, positions and animations.
class KeyedRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int kValueRole = Qt::UserRole + 1;

    struct Row {
        std::string key;
        QVariant value;  // compared with == to tell a changed row
    };

    explicit KeyedRowsModel(QByteArray roleName, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to `rows`; keys must be unique within it.
    void setRows(std::vector<Row> rows);

    const std::vector<Row>& rows() const { return m_rows; }

private:
    void removeRowsMissingFrom(const std::vector<Row>& rows);
    void placeRow(std::size_t at, Row row);

    QByteArray m_roleName;
    std::vector<Row> m_rows;
};

}  // namespace nimbril
