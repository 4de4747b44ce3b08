#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/sources/source_demand.h"
#include "app/sources/source_descriptor.h"

namespace nimbril {

class SourceContext;
struct SourceServices;
struct SourceSupplies;

// A built-in source: one instance serves one run, from start() to stop(), and talks back
// only through the SourceContext it was made with. The source host is its only caller, on
// the main thread; every operation returns quickly and reports nothing (a source shows its
// problems as cards).
class NativeSource {
public:
    virtual ~NativeSource() = default;

    // Begins the source's work: observers, timers, first cards. Called once, right after
    // the source was made.
    virtual void start() = 0;
    // Ends all of it and releases what it holds. The host removes its cards afterwards.
    virtual void stop() = 0;

    // A press of one of the source's buttons. `veskID` is the full card id; `input` is the
    // text typed for an action that asks for one.
    virtual void perform(const std::string& actionID, const std::string& veskID,
                         const std::optional<std::string>& input) {
        (void)actionID, (void)veskID, (void)input;
    }
    // The form the host calls. Only sources whose actions address list items override it;
    // by default the item is dropped and the press goes to perform().
    virtual void performOnItem(const std::string& actionID, const std::string& veskID,
                               const std::optional<std::string>& itemID, const std::optional<std::string>& input) {
        (void)itemID;
        perform(actionID, veskID, input);
    }

    // The context already holds the new demand when this is called.
    virtual void demandChanged(SourceDemand demand) { (void)demand; }

    // One or more options changed.
    virtual void preferencesChanged() {}
    // The named option was just stored; by default the same as preferencesChanged().
    virtual void preferenceChanged(const std::string& name) {
        (void)name;
        preferencesChanged();
    }
};

// A built-in source type: its descriptor and how to make an instance bound to a context. The
// factory picks what its source uses of the platform's services and the application's supplies
// into the source's own ports; the instance keeps nothing else of them.
struct SourceType {
    using Factory = std::function<std::unique_ptr<NativeSource>(
        std::shared_ptr<SourceContext> context, const SourceServices& services, const SourceSupplies& supplies)>;

    SourceDescriptor descriptor;
    Factory make;
};

// The type of a source whose instance takes its context and the ports `pick` chooses of the
// services and supplies: `pick(services, supplies)` gives the source's `Ports`.
template <typename Source, typename Pick>
SourceType sourceOver(SourceDescriptor descriptor, Pick pick) {
    return {std::move(descriptor),
            [pick](std::shared_ptr<SourceContext> context, const SourceServices& services,
                   const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
                return std::make_unique<Source>(std::move(context), pick(services, supplies));
            }};
}

}  // namespace nimbril
