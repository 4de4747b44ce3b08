#pragma once

#include <vector>

#include "app/runtime/installed_extension.h"

namespace nimbril::SalesStoreFixtures {

// The stores the first run offers for the sales pick, as installed extensions with the keys each
// asks for: the scenes' own, since no store ships with the application. Stripe is not among them:
// the scenes take it from the settings gallery's samples.
std::vector<InstalledExtension> stores();

}  // namespace nimbril::SalesStoreFixtures
