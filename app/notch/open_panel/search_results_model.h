#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QVariant>

#include <string>
#include <vector>

namespace nimbril {

// The headings and rows of the search page for QML, through one role, "entry". A new list is
// applied in place (RowDiff): rows whose key is found again in order stay and are told only when
// their value changed, the rows between take the new ones in place, and only the difference in
// length is inserted or removed. So a keystroke updates the drawn rows rather than making them
// again; a heading never takes a result's place or the other way round, since their views differ.
// Main thread only.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int kEntryRole = Qt::UserRole + 1;

    struct Row {
        std::string key;  // what the row stands for
        bool isHeading = false;
        QVariant entry;  // compared with == to tell a changed row

        bool operator==(const Row&) const = default;
    };

    explicit SearchResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return m_rows; }

private:
    void update(std::size_t at, Row row);
    void remove(std::size_t at, std::size_t count);
    void insert(std::size_t at, std::vector<Row>::iterator first, std::size_t count);

    std::vector<Row> m_rows;
};

}  // namespace nimbril
