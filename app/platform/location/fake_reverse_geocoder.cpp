#include "app/platform/location/fake_reverse_geocoder.h"

#include <utility>

namespace nimbril {

void FakeReverseGeocoder::nameTown(LocationFix fix, Named named) {
    asked.push_back(fix);
    waiting.push_back({fix, std::move(named)});
}

bool FakeReverseGeocoder::answer(std::optional<std::string> town) {
    if (waiting.empty()) return false;
    const Named named = std::move(waiting.front().named);
    waiting.erase(waiting.begin());
    if (named) named(std::move(town));
    return true;
}

}  // namespace nimbril
