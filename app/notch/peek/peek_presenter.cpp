#include "app/notch/peek/peek_presenter.h"

#include "app/notch/notch_view_model.h"
#include "app/platform/clock.h"

namespace nimbril {
namespace {

// The item of `peek` when it is about the card `veskID`.
std::optional<std::string> itemOf(const std::optional<Peek>& peek, const std::string& veskID) {
    return peek && peek->veskID == veskID ? peek->itemID : std::nullopt;
}

}  // namespace

PeekPresenter::PeekPresenter(VeskStore& store, LayoutStore& layouts, NotchViewModel* model, const Clock& clock,
                             QObject* parent)
    : QObject(parent), m_store(store), m_layouts(layouts), m_model(model), m_clock(clock) {
    m_storeObserver = m_store.observe([this](const VeskStore::Change& change) {
        if (change.property == VeskStore::Property::vesks || change.property == VeskStore::Property::peek ||
            change.property == VeskStore::Property::alongside)
            refresh();
    });
    m_layoutObserver = m_layouts.observe([this] { refresh(); });
    if (m_model) connect(m_model, &NotchViewModel::presentationChanged, this, &PeekPresenter::refresh);
    refresh();
}

PeekPresenter::~PeekPresenter() {}

void PeekPresenter::refresh() {
    const VeskStore& store = m_store;
    VeskPtr card, along;
    std::optional<std::string> alongsideID;
    if (m_model) {
        const Presentation& presentation = m_model->currentPresentation();
        if (presentation.kind == Presentation::Kind::peek) {
            card = store.vesk(presentation.veskID);
            alongsideID = presentation.alongside;
        }
    }
    if (card && alongsideID) along = store.vesk(*alongsideID);

    PeekModelValue peek, alongside;
    if (card) {
        std::vector<Vesk> others;
        const Vesk* pip = nullptr;
        for (const VeskPtr& live : store.vesks()) others.push_back(*live);
        for (const Vesk& other : others) {
            if (other.source.id == kPetSourceID) {
                pip = &other;
                break;
            }
        }
        const NotchLayout layout = m_layouts.layout();
        const double now = m_clock.now();
        peek = PeekModelValue(PeekModel::make(*card, itemOf(store.peek(), card->id()), layout, others, pip, now));
        if (along)
            alongside = PeekModelValue(
                PeekModel::make(*along, itemOf(store.alongside(), along->id()), layout, others, pip, now));
    }
    const bool same =
        card == m_vesk.pointer() && along == m_alongsideVesk.pointer() && peek == m_peek && alongside == m_alongside;
    if (same) return;
    m_vesk = VeskValue(card);
    m_alongsideVesk = VeskValue(along);
    m_peek = std::move(peek);
    m_alongside = std::move(alongside);
    emit changed();
}

}  // namespace nimbril
