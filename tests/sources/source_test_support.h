#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/sources/native_source.h"
#include "app/sources/source_context.h"

namespace nimbril::testing {

// The cards among the messages a context sent, in order; only those with the id `id` when one
// is given.
inline std::vector<VeskPayload> sentCards(const std::vector<VeskMessage>& sent, std::string_view id = {}) {
    std::vector<VeskPayload> list;
    for (const auto& message : sent)
        if (const auto* update = std::get_if<VeskUpdate>(&message))
            if (id.empty() || update->payload.id == id) list.push_back(update->payload);
    return list;
}

// A context setup for the source `descriptor` declares whose cards land in `sent`; the test
// adds the services its source uses.
inline SourceContext::Setup recordingSetup(const SourceDescriptor& descriptor, std::vector<VeskMessage>& sent) {
    SourceContext::Setup setup;
    setup.source = VeskSource{descriptor.id, descriptor.title, descriptor.icon, std::nullopt};
    setup.receive = [&sent](VeskMessage message, const VeskSource&) { sent.push_back(std::move(message)); };
    setup.preferenceDefinitions = descriptor.preferences;
    return setup;
}

// Everything a test source was told, in order, shared between the test and the instances the
// host makes (one per run).
struct SourceJournal {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<SourceContext>> contexts;
    std::vector<bool> relaunchingAtStop;
};

// A small source that shows a card when it starts, and on presses shows, updates and removes
// cards. Overrides what a test asks for; the rest keeps the contract's defaults.
class JournalSource : public NativeSource {
public:
    struct Options {
        bool overridesPerform = true;
        bool overridesItemPerform = false;
        bool overridesPreferencesChanged = true;
        bool overridesDemand = true;
    };

    JournalSource(std::shared_ptr<SourceContext> context, std::shared_ptr<SourceJournal> journal, Options options)
        : m_context(std::move(context)), m_journal(std::move(journal)), m_options(options) {
        m_journal->contexts.push_back(m_context);
    }

    void start() override {
        note("start");
        m_context->show(card("main", "Started"));
    }
    void stop() override {
        m_journal->relaunchingAtStop.push_back(m_context->isRelaunching);
        note("stop");
    }
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override {
        if (!m_options.overridesPerform) return NativeSource::perform(actionID, veskID, input);
        note("perform " + actionID + " on " + veskID + (input ? " with " + *input : ""));
        if (actionID == "add")
            m_context->show(card(input.value_or("extra"), "Added"));
        else if (actionID == "rename")
            m_context->show(card("main", input.value_or("Renamed")));
        else if (actionID == "drop")
            m_context->remove(input.value_or("main"));
    }
    void performOnItem(const std::string& actionID, const std::string& veskID, const std::optional<std::string>& itemID,
                       const std::optional<std::string>& input) override {
        if (!m_options.overridesItemPerform) return NativeSource::performOnItem(actionID, veskID, itemID, input);
        note("item " + actionID + " on " + veskID + " item " + itemID.value_or("none"));
    }
    void demandChanged(SourceDemand demand) override {
        if (!m_options.overridesDemand) return;
        const char* names[] = {"background", "glanceable", "focused"};
        note(std::string("demand ") + names[static_cast<int>(demand)] +
             (m_context->demand == demand ? "" : " (context disagrees)"));
    }
    void preferencesChanged() override {
        if (m_options.overridesPreferencesChanged) note("options changed");
    }

    static VeskDraft card(std::string key, std::string title) {
        VeskDraft draft;
        draft.key = std::move(key);
        draft.title = std::move(title);
        draft.content = messageStatContent();
        return draft;
    }

private:
    void note(std::string call) { m_journal->calls.push_back(m_context->source().id + ": " + std::move(call)); }

    std::shared_ptr<SourceContext> m_context;
    std::shared_ptr<SourceJournal> m_journal;
    Options m_options;
};

}  // namespace nimbril::testing
