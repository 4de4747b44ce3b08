#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/platform/subscription.h"
#include "app/sources/builtins/notes/notes_store.h"
#include "app/sources/native_source.h"

namespace nimbril {

class SourceContext;

// The notes card, "page": one page of text, edited in place; each edit comes back as "edit" with
// the whole text, cut to 20,000 characters. No options, no timers. Main thread only.
class NotesSource final : public NativeSource {
public:
    static constexpr std::size_t kMaxCharacters = 20'000;

    static const SourceDescriptor& descriptor();
    static SourceType type();

    NotesSource(std::shared_ptr<SourceContext> context, NotesStore& store);

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;

private:
    void show();

    std::shared_ptr<SourceContext> m_context;
    NotesStore& m_store;
    Subscription m_observation;
    bool m_isRunning = false;
};

}  // namespace nimbril
