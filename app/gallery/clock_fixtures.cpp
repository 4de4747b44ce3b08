#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/clock/clock_presenter.h"
#include "app/sources/builtins/clock/clock_source.h"
#include "app/sources/vesk_draft.h"

// The world clock members of the time fixtures.
namespace nimbril::TimeFixtures {

std::vector<Vesk> clocks(std::string_view places, const std::string& local, double now) {
    const ClockPresenter presenter{local, {}};
    std::vector<Vesk> cards;
    std::int64_t position = 0;
    for (const ClockPlaces::Resolution& entry : ClockSource::resolutions(std::string(places), local)) {
        const auto* place = std::get_if<ClockPlaces::Place>(&entry);
        const ShownVesk shown =
            place ? presenter.vesk(*place, now) : presenter.unknown(std::get<ClockPlaces::Unknown>(entry).text);
        // A millisecond apart, so the arrival order holds however the store sorts.
        const double received = now + 0.001 * double(position);
        Vesk card =
            sceneCard(shown.payload(cardID(clockSource().id, ClockSource::key(entry)), now), clockSource(), received);
        card.arrival = ++position;
        cards.push_back(std::move(card));
    }
    return cards;
}

const VeskSource& clockSource() {
    static const VeskSource source = [] {
        const SourceDescriptor& descriptor = BuiltinDescriptors::clock();
        return VeskSource{descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
    }();
    return source;
}

}  // namespace nimbril::TimeFixtures
