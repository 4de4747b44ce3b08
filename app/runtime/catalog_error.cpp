#include "app/runtime/catalog_error.h"

namespace nimbril {

CatalogError CatalogError::unavailable() {
    return {Kind::unavailable, "The file couldn’t be downloaded. Try again in a moment."};
}

CatalogError CatalogError::tooLarge() { return {Kind::tooLarge, "The file is larger than an extension can be."}; }

CatalogError CatalogError::notTheReviewedFile() {
    return {Kind::notTheReviewedFile, "The file isn’t the one the directory reviewed, so it wasn’t installed."};
}

}  // namespace nimbril
