#pragma once

#include <memory>

namespace nimbril {

class ImageCodec;
class PdfEngine;

// The image and PDF libraries the gallery's file tools and sample files work through, one of each
// per process.
namespace GalleryLibraries {
const std::shared_ptr<const ImageCodec>& imageCodec();
const PdfEngine& pdfEngine();
}  // namespace GalleryLibraries

}  // namespace nimbril
