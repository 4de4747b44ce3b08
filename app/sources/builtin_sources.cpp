#include "app/sources/builtin_sources.h"

#include "app/sources/builtin_descriptors.h"

namespace nimbril::BuiltinSources {
namespace {

SourceType placeholder(const SourceDescriptor& descriptor)
{
    return {descriptor, [](std::shared_ptr<SourceContext>) -> std::unique_ptr<NativeSource> {
                return std::make_unique<PlaceholderSource>();
            }};
}

}  // namespace

std::vector<SourceType> all()
{
    namespace D = BuiltinDescriptors;
    // Each source's own code replaces its placeholder here as it arrives.
    return {
        placeholder(D::custom()),
        placeholder(D::timer()),
        placeholder(D::clock()),
        placeholder(D::shortcuts()),
        placeholder(D::nowPlaying()),
        placeholder(D::calendar()),
        placeholder(D::weather()),
        placeholder(D::battery()),
        placeholder(D::keepAwake()),
        placeholder(D::sound()),
        placeholder(D::shelf()),
        placeholder(D::clipboardHistory()),
        placeholder(D::checklist()),
        placeholder(D::notes()),
        placeholder(D::system()),
        placeholder(D::usage()),
        placeholder(D::sales()),
        placeholder(D::pip()),
    };
}

}  // namespace nimbril::BuiltinSources
