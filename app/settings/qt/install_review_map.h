#pragma once

#include <QVariantMap>

#include "app/runtime/extension_install_review.h"

namespace nimbril {

// The install review sheet's values as its QML binds them: the header, the blocks in order and
// the confirm button's title.
QVariantMap installReviewMap(const ExtensionInstallReview& review);

}  // namespace nimbril
