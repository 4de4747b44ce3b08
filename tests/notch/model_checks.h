#pragma once

#include <QtGlobal>

class QAbstractItemModel;

#include <string>
#include <vector>

namespace nimbril::testing {

// Counts of the row signals a list model sent; resets count model resets and layout changes.
struct RowSignals {
    int inserted = 0;
    int removed = 0;
    int moved = 0;
    int changed = 0;
    int resets = 0;
};

// Counts every row signal `model` sends into `seen` from now on; `seen` must outlive the model.
void countRowSignals(QAbstractItemModel& model, RowSignals& seen);

// Collects the warnings Qt prints while it lives, where QAbstractItemModelTester reports a
// model that breaks the rules.
class ModelWarnings {
public:
    ModelWarnings();
    ~ModelWarnings();
    ModelWarnings(const ModelWarnings&) = delete;
    ModelWarnings& operator=(const ModelWarnings&) = delete;

    bool empty() const { return lines().empty(); }
    std::string text() const;

private:
    static std::vector<std::string>& lines();
    QtMessageHandler m_previous;
};

}  // namespace nimbril::testing
