#include "app/platform/pasteboard/selection_text_reads.h"

namespace nimbril::SelectionTextReads {
namespace {

struct Held {
    const void* owner = nullptr;
    Read read;
};

Held& held() {
    static Held held;
    return held;
}

}  // namespace

void set(const void* owner, Read read) { held() = {owner, std::move(read)}; }

void clear(const void* owner) {
    if (held().owner == owner) held() = {};
}

const Read& current() { return held().read; }

}  // namespace nimbril::SelectionTextReads
