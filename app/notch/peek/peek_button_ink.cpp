#include "app/notch/peek/peek_button_ink.h"

namespace nimbril {

PeekInk peekButtonInk(IconTint tint) {
    switch (tint) {
        case IconTint::White:
        case IconTint::Gray:
        case IconTint::Yellow:
        case IconTint::Mint:
        case IconTint::Teal:
            return PeekInk::black;
        case IconTint::Blue:
        case IconTint::Indigo:
        case IconTint::Purple:
        case IconTint::Pink:
        case IconTint::Red:
        case IconTint::Orange:
        case IconTint::Green:
            return PeekInk::white;
    }
    return PeekInk::black;
}

}  // namespace nimbril
