#include "app/render/layouts/clips/clip_filter_driver.h"

#include <QVariant>

#include "app/render/qml_module.h"

namespace nimbril {

ClipFilterDriver::ClipFilterDriver(QObject* parent) : QObject(parent) {}

ClipFilterDriver::~ClipFilterDriver() = default;

void ClipFilterDriver::setModel(QObject* model) {
    if (model == m_model) return;
    m_model = model;
    emit modelChanged();
}

void ClipFilterDriver::setVesk(const VeskValue& vesk) {
    if (vesk == m_vesk) return;
    m_vesk = vesk;
    emit veskChanged();
}

EntryFilterState ClipFilterDriver::read() const {
    EntryFilterState state;
    if (!m_model) return state;
    state.query = m_model->property("entryQuery").toString().toStdString();
    state.filtering = m_model->property("isFilteringEntries").toBool();
    state.fieldReady = m_model->property("filterFieldReady").toBool();
    bool ok = false;
    const QVariant selection = m_model->property("entrySelection");
    const int index = selection.toInt(&ok);
    if (selection.isValid() && !selection.isNull() && ok) state.selection = index;
    return state;
}

void ClipFilterDriver::write(const EntryFilterState& state) {
    if (!m_model) return;
    const EntryFilterState was = read();
    if (state.query != was.query) m_model->setProperty("entryQuery", QString::fromStdString(state.query));
    if (state.filtering != was.filtering) m_model->setProperty("isFilteringEntries", state.filtering);
    if (state.fieldReady != was.fieldReady) m_model->setProperty("filterFieldReady", state.fieldReady);
    if (state.selection != was.selection)
        m_model->setProperty("entrySelection", state.selection ? QVariant(*state.selection) : QVariant());
}

std::size_t ClipFilterDriver::matches() const {
    const Vesk* vesk = m_vesk.get();
    const auto* content = vesk ? vesk->payload.content.as<ClipsContent>() : nullptr;
    return content ? content->matching(read().query).size() : 0;
}

void ClipFilterDriver::begin() {
    EntryFilterState state = read();
    EntryFilter::begin(state);
    write(state);
}

bool ClipFilterDriver::exit() {
    EntryFilterState state = read();
    const EntryFilter::ExitStep step = EntryFilter::exit(state);
    write(state);
    return step == EntryFilter::ExitStep::endedFiltering;
}

bool ClipFilterDriver::move(int step) {
    EntryFilterState state = read();
    EntryFilter::move(state, step, matches());
    write(state);
    return true;
}

void ClipFilterDriver::queryChanged() {
    EntryFilterState state = read();
    EntryFilter::queryChanged(state, matches());
    write(state);
}

int ClipFilterDriver::returnIndex() const { return int(EntryFilter::returnIndex(read())); }

void ClipFilterDriver::startFocus(QQuickItem* field) {
    QPointer<QQuickItem> target = field;
    m_focus = std::make_unique<FocusSequence>(
        QmlModule::scheduler(), FocusSequence::Field{
                                    .isFocused = [target] { return target && target->hasActiveFocus(); },
                                    .focus =
                                        [target] {
                                            if (target) target->forceActiveFocus();
                                        },
                                    .moveCaretToEnd =
                                        [target] {
                                            if (target)
                                                target->setProperty("cursorPosition", target->property("length"));
                                        },
                                    .markReady =
                                        [this] {
                                            if (m_model) m_model->setProperty("filterFieldReady", true);
                                        },
                                });
    m_focus->start();
}

void ClipFilterDriver::stopFocus() {
    if (m_focus) m_focus->stop();
}

}  // namespace nimbril
