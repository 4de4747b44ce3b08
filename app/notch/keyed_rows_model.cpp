#include "app/notch/keyed_rows_model.h"

#include <algorithm>
#include <unordered_set>

namespace nimbril {

KeyedRowsModel::KeyedRowsModel(QByteArray roleName, QObject* parent)
    : QAbstractListModel(parent), m_roleName(std::move(roleName)) {}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role != kValueRole) return {};
    return m_rows[static_cast<std::size_t>(index.row())].value;
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const { return {{kValueRole, m_roleName}}; }

void KeyedRowsModel::setRows(std::vector<Row> rows) {
    removeRowsMissingFrom(rows);
    for (std::size_t at = 0; at < rows.size(); ++at) placeRow(at, std::move(rows[at]));
}

void KeyedRowsModel::removeRowsMissingFrom(const std::vector<Row>& rows) {
    std::unordered_set<std::string> kept;
    kept.reserve(rows.size());
    for (const Row& row : rows) kept.insert(row.key);
    // From the end, so the rows still to look at keep their places.
    for (std::size_t i = m_rows.size(); i-- > 0;) {
        if (kept.contains(m_rows[i].key)) continue;
        const int at = static_cast<int>(i);
        beginRemoveRows({}, at, at);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
        endRemoveRows();
    }
}

// Everything before `at` already matches the new list; the row for `at` is either there, later
// in the list (it moves up) or new.
void KeyedRowsModel::placeRow(std::size_t at, Row row) {
    const int target = static_cast<int>(at);
    if (at >= m_rows.size() || m_rows[at].key != row.key) {
        const auto found = std::find_if(m_rows.begin() + static_cast<std::ptrdiff_t>(std::min(at, m_rows.size())),
                                        m_rows.end(), [&](const Row& held) { return held.key == row.key; });
        if (found == m_rows.end()) {
            beginInsertRows({}, target, target);
            m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
            endInsertRows();
            return;
        }
        const int from = static_cast<int>(found - m_rows.begin());
        beginMoveRows({}, from, from, {}, target);
        std::rotate(m_rows.begin() + target, found, found + 1);
        endMoveRows();
    }
    if (m_rows[at].value == row.value) return;
    m_rows[at].value = std::move(row.value);
    const QModelIndex changed = index(target);
    emit dataChanged(changed, changed, {kValueRole});
}

}  // namespace nimbril
