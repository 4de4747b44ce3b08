#include "app/notch/open_panel/search_results_model.h"

#include <iterator>

#include "app/notch/open_panel/row_diff.h"

namespace nimbril {

SearchResultsModel::SearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != kEntryRole) return {};
    return m_rows[static_cast<std::size_t>(index.row())].entry;
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const { return {{kEntryRole, QByteArrayLiteral("entry")}}; }

void SearchResultsModel::setRows(std::vector<Row> rows) {
    std::vector<std::string> before, after;
    before.reserve(m_rows.size());
    after.reserve(rows.size());
    for (const Row& row : m_rows) before.push_back(row.key);
    for (const Row& row : rows) after.push_back(row.key);
    for (const RowDiff::Step& step : RowDiff::between(before, after)) {
        const auto from = rows.begin() + static_cast<std::ptrdiff_t>(step.from);
        switch (step.kind) {
            case RowDiff::Step::Kind::keep:
                for (std::size_t i = 0; i < step.count; ++i) update(step.at + i, std::move(from[std::ptrdiff_t(i)]));
                break;
            case RowDiff::Step::Kind::replace:
                for (std::size_t i = 0; i < step.count; ++i) {
                    Row& row = from[std::ptrdiff_t(i)];
                    if (m_rows[step.at + i].isHeading == row.isHeading) {
                        update(step.at + i, std::move(row));
                    } else {
                        remove(step.at + i, 1);
                        insert(step.at + i, from + std::ptrdiff_t(i), 1);
                    }
                }
                break;
            case RowDiff::Step::Kind::remove:
                remove(step.at, step.count);
                break;
            case RowDiff::Step::Kind::insert:
                insert(step.at, from, step.count);
                break;
        }
    }
}

void SearchResultsModel::update(std::size_t at, Row row) {
    if (m_rows[at] == row) return;
    m_rows[at] = std::move(row);
    const QModelIndex changed = index(static_cast<int>(at));
    emit dataChanged(changed, changed, {kEntryRole});
}

void SearchResultsModel::remove(std::size_t at, std::size_t count) {
    beginRemoveRows({}, int(at), int(at + count) - 1);
    const auto first = m_rows.begin() + std::ptrdiff_t(at);
    m_rows.erase(first, first + std::ptrdiff_t(count));
    endRemoveRows();
}

void SearchResultsModel::insert(std::size_t at, std::vector<Row>::iterator first, std::size_t count) {
    beginInsertRows({}, int(at), int(at + count) - 1);
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), std::make_move_iterator(first),
                  std::make_move_iterator(first + std::ptrdiff_t(count)));
    endInsertRows();
}

}  // namespace nimbril
