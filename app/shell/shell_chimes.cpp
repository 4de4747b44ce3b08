#include "app/model/store/vesk_store.h"
#include "app/shell/shell.h"
#include "app/shell/shell_notches.h"
#include "app/shell/sound_player.h"
#include "app/system/key_shortcut.h"

namespace nimbril {
namespace {

std::optional<SoundCue> cueOf(VeskState state) {
    switch (state) {
        case VeskState::Attention:
            return SoundCue::attention;
        case VeskState::Success:
            return SoundCue::success;
        case VeskState::Failure:
            return SoundCue::failure;
        default:
            return std::nullopt;
    }
}

// The same card and item: the end time and state do not matter here.
bool sameSubject(const Peek& a, const Peek& b) { return a.veskID == b.veskID && a.itemID == b.itemID; }

}  // namespace

void Shell::observePeek() {
    if (m_storeObserver) return;
    const std::weak_ptr<Shell> weak = weak_from_this();
    m_storeObserver = m_services.store.observe([weak](const VeskStore::Change& change) {
        if (change.property != VeskStore::Property::peek && change.property != VeskStore::Property::alongside) return;
        if (auto shell = weak.lock()) shell->peeksChanged();
    });
}

void Shell::peeksChanged() {
    // Changes until the pass runs are handled by that one pass, with the values of then.
    if (m_peekPass.isScheduled()) return;
    const std::weak_ptr<Shell> weak = weak_from_this();
    m_peekPass.schedule(0, [weak] {
        if (auto shell = weak.lock()) {
            shell->chime();
            shell->announceWhileHidden();
        }
    });
}

void Shell::chime() {
    const std::optional<Peek>& peek = m_services.store.peek();
    const std::optional<Peek>& alongside = m_services.store.alongside();
    bool played = false;
    if (peek && peek != m_chimed.first && !(m_heldChime && sameSubject(*m_heldChime, *peek))) {
        if (const auto cue = cueOf(peek->state)) {
            m_services.sounds.play(*cue);
            played = true;
        }
    }
    if (!played && alongside && alongside != m_chimed.second)
        if (const auto cue = cueOf(alongside->state)) m_services.sounds.play(*cue);
    if (alongside) m_heldChime = alongside;
    m_chimed = {peek, alongside};
}

void Shell::announceWhileHidden() {
    if (!m_notches || !m_notches->isHiddenByUser()) return;
    const std::optional<Peek>& peek = m_services.store.peek();
    if (!peek || peek->state != VeskState::Attention) return;
    const VeskPtr card = m_services.store.vesk(peek->veskID);
    if (!card) return;
    std::string detail = "Open Nimbril to show it";
    if (const auto combo = m_services.hideHotKey()) detail = keyDisplayString(*combo) + " shows Nimbril";
    m_notches->showHint(card->payload.title + " needs you", detail);
}

}  // namespace nimbril
