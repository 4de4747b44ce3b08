#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/model/checklist_content.h"

namespace nimbril {

// The parts of one fetch of a task list (the open tasks, and those completed since a time), put
// together once all have answered. A newer fetch drops what an older one still sends.
class TaskFetchParts {
public:
    struct Row {
        double created = 0;  // the far past when the task has none
        ChecklistItem item;
    };

    // Starts a fetch of `count` parts; its number, which its answers carry.
    std::uint64_t begin(int count);
    // One part's rows. The joined items, oldest first, once every part of the current fetch has
    // answered; none while parts are missing or when the answer belongs to an older fetch.
    std::optional<std::vector<ChecklistItem>> receive(std::uint64_t fetch, int part, std::vector<Row> rows);

private:
    std::uint64_t m_fetch = 0;
    int m_count = 0;
    std::map<int, std::vector<Row>> m_parts;
};

}  // namespace nimbril
