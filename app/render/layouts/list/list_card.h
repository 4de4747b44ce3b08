#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/model/list_content.h"
#include "app/model/vesk_payload.h"

namespace nimbril {

// A list card drawn at card size: up to three of its shown items, a more line for the rest,
// or a line of text when it shows none.
struct ListCardBody {
    std::vector<ListItem> items;
    std::int64_t more = 0;  // 0: no more line
    bool roomy = false;     // rows are roomy and stand together rather than 8 points apart
    std::string emptyText;  // drawn when `items` is empty

    friend bool operator==(const ListCardBody&, const ListCardBody&) = default;
};

inline constexpr std::size_t kListCardRows = 3;

ListCardBody listCardBody(const VeskPayload& payload, const ListContent& content);

// The space between item rows: none between roomy rows, which carry their own padding.
double listRowSpacing(bool roomy);

}  // namespace nimbril
