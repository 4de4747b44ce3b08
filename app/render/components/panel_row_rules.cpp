#include "app/render/components/panel_row_rules.h"

namespace nimbril {

RowClick rowClick(const Vesk& vesk, bool isTile) {
    if (vesk.source.id == kAppSourceID) return RowClick::Open;
    if (!isTile && vesk.payload.url) return RowClick::Open;
    return RowClick::Detail;
}

bool rowQuietsPrimary(const Vesk& vesk, bool rested) {
    if (rested) return false;
    if (vesk.needsAttention()) return false;
    switch (vesk.state()) {
        case VeskState::Failure:
        case VeskState::Stalled:
            return vesk.isAcknowledged && !vesk.loudUntil;
        case VeskState::Attention:
            return vesk.isAcknowledged;
        default:
            return true;
    }
}

bool rowTradesValueForActions(const Vesk& vesk, bool hovering) {
    return vesk.state() != VeskState::Attention && hovering && !vesk.payload.actions.empty();
}

}  // namespace nimbril
