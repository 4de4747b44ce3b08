#include "app/notch/keyed_rows_model.h"

#include <algorithm>
#include <iterator>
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
    std::unordered_set<std::string> held;
    held.reserve(m_rows.size());
    for (const Row& row : m_rows) held.insert(row.key);
    for (std::size_t at = 0; at < rows.size();) {
        if (held.contains(rows[at].key)) {
            placeRow(at, std::move(rows[at]));
            ++at;
            continue;
        }
        // A run of new rows goes in at once, with one shift of the rows after it.
        std::size_t end = at + 1;
        while (end < rows.size() && !held.contains(rows[end].key)) ++end;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(end - 1));
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(at)),
                      std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)));
        endInsertRows();
        at = end;
    }
}

void KeyedRowsModel::removeRowsMissingFrom(const std::vector<Row>& rows) {
    std::unordered_set<std::string> kept;
    kept.reserve(rows.size());
    for (const Row& row : rows) kept.insert(row.key);
    // Runs of rows from the end, each taken out at once, so the rows still to look at keep their
    // places and a run costs one shift of the rows after it.
    for (std::size_t end = m_rows.size(); end > 0;) {
        if (kept.contains(m_rows[end - 1].key)) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && !kept.contains(m_rows[first - 1].key)) --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(end - 1));
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(first),
                     m_rows.begin() + static_cast<std::ptrdiff_t>(end));
        endRemoveRows();
        end = first;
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
