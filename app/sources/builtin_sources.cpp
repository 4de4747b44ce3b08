#include "app/sources/builtin_sources.h"

#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtin_presses.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/builtins/system/system_source.h"
#include "app/sources/builtins/timer/timer_source.h"
#include "app/sources/source_context.h"

namespace nimbril::BuiltinSources {
namespace {

SourceType placeholder(const SourceDescriptor& descriptor) {
    return {descriptor, [](std::shared_ptr<SourceContext>) -> std::unique_ptr<NativeSource> {
                return std::make_unique<PlaceholderSource>();
            }};
}

// A placeholder that already answers the presses its table row fixes.
template <void (*press)(SourceContext&, const std::string&)>
class PressingPlaceholder final : public NativeSource {
public:
    explicit PressingPlaceholder(std::shared_ptr<SourceContext> context) : m_context(std::move(context)) {}
    void start() override {}
    void stop() override {}
    void perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) override {
        press(*m_context, actionID);
    }

private:
    std::shared_ptr<SourceContext> m_context;
};

template <void (*press)(SourceContext&, const std::string&)>
SourceType pressingPlaceholder(const SourceDescriptor& descriptor) {
    return {descriptor, [](std::shared_ptr<SourceContext> context) -> std::unique_ptr<NativeSource> {
                return std::make_unique<PressingPlaceholder<press>>(std::move(context));
            }};
}

}  // namespace

std::vector<SourceType> all() {
    namespace D = BuiltinDescriptors;
    // Each source's own code replaces its placeholder here as it arrives.
    return {
        placeholder(D::custom()),
        TimerSource::type(),
        ClockSource::type(),
        placeholder(D::shortcuts()),
        placeholder(D::nowPlaying()),
        placeholder(D::calendar()),
        placeholder(D::weather()),
        pressingPlaceholder<BuiltinPresses::battery>(D::battery()),
        placeholder(D::keepAwake()),
        placeholder(D::sound()),
        placeholder(D::shelf()),
        placeholder(D::clipboardHistory()),
        placeholder(D::checklist()),
        placeholder(D::notes()),
        {D::system(),
         [](std::shared_ptr<SourceContext> context) -> std::unique_ptr<NativeSource> {
             return std::make_unique<SystemSource>(std::move(context));
         }},
        placeholder(D::usage()),
        placeholder(D::sales()),
        placeholder(D::pip()),
    };
}

}  // namespace nimbril::BuiltinSources
