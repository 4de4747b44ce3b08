#include "app/render/layouts/list/list_card.h"

#include <algorithm>

#include "app/design/formatting.h"
#include "app/render/layouts/list/list_expanded.h"

namespace nimbril {

ListCardBody listCardBody(const VeskPayload& payload, const ListContent& content) {
    ListCardBody body;
    body.items = content.shown();
    if (body.items.size() > kListCardRows) body.items.resize(kListCardRows);
    body.more = std::max<std::int64_t>(0, listItemCount(content) - std::int64_t(body.items.size()));
    body.roomy = content.hasUsableItems();
    // Only a missing subtitle falls back: an empty one is drawn as it is.
    body.emptyText = Formatting::withoutCodeMarks(payload.subtitle.value_or("No items yet"));
    return body;
}

double listRowSpacing(bool roomy) { return roomy ? 0 : 8; }

}  // namespace nimbril
