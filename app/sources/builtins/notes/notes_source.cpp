#include "app/sources/builtins/notes/notes_source.h"

#include "app/model/unicode_text.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/notes/notes_presenter.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {

const SourceDescriptor& NotesSource::descriptor() { return BuiltinDescriptors::notes(); }

SourceType NotesSource::type() {
    return {descriptor(),
            [](std::shared_ptr<SourceContext> context, const SourceServices&,
               const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
                NotesStore& store = supplies.notes;
                return std::make_unique<NotesSource>(std::move(context), store);
            }};
}

NotesSource::NotesSource(std::shared_ptr<SourceContext> context, NotesStore& store)
    : m_context(std::move(context)), m_store(store) {}

void NotesSource::start() {
    m_isRunning = true;
    m_observation = m_store.observe([this] { show(); });
    show();
}

void NotesSource::stop() {
    m_isRunning = false;
    m_observation.cancel();
}

void NotesSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>& input) {
    if (actionID != "edit" || !input) return;
    m_store.edit(prefixCharacters(*input, kMaxCharacters), m_context->clock().now());
}

void NotesSource::show() {
    if (!m_isRunning) return;
    m_context->show(std::string(NotesPresenter::kCardKey), NotesPresenter::vesk(m_store.text()));
}

}  // namespace nimbril
