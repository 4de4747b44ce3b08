#include "app/gallery/gallery_libraries.h"

#include "app/platform/images/vips_image_codec.h"
#include "app/platform/pdf/qpdf_pdf_engine.h"

namespace nimbril::GalleryLibraries {

const std::shared_ptr<const ImageCodec>& imageCodec() {
    static const std::shared_ptr<const ImageCodec> codec = std::make_shared<VipsImageCodec>();
    return codec;
}

const PdfEngine& pdfEngine() {
    static const QpdfPdfEngine engine;
    return engine;
}

}  // namespace nimbril::GalleryLibraries
